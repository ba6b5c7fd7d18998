// A host that keeps its own control of each parameter, from what it sets and from what the
// plug-in reports (as Ardour does): after every program it chooses, each control shows the
// value the plug-in holds, also when it answers each report by setting the value again,
// rounded to its own grid, before the report returns.
#include "hostedplugin.h"

#include "answeringhost.h"

namespace
{
// A value of its own for each parameter of each program: QN_Dunmara's Link (its last
// parameter, set after the angles) is on in some programs whose angles are not mirrored yet.
float editedValue(int program, int parameter)
{
    return float((program * 7 + parameter * 3) % 11) / 10.f;
}

class HostControls : public ::testing::TestWithParam<Deliverable>
{
};
} // namespace

TEST_P(HostControls, ShowTheValuesOfEveryProgramChosen)
{
    using When = AnsweringHost::When;
    const struct
    {
        const char* name;
        // Null for a host that only listens.
        const HostAnswer* answer;
        When when;
    } hosts[] = {
        {"listening", nullptr, When::AtOnce},
        {"answering at once, rounded to 1/127", &kHostAnswers[1], When::AtOnce},
        {"answering at once, rounded to 1/65535", &kHostAnswers[4], When::AtOnce},
        {"answering later, rounded to 1/127", &kHostAnswers[1], When::Later},
        {"answering later, truncated to 1/100", &kHostAnswers[6], When::Later},
    };
    for (const auto& kind : hosts)
    {
        HostedPlugin plugin(GetParam().path);
        ASSERT_TRUE(plugin.loaded());
        PluginHost& host = plugin.host;
        std::vector<float> controls(size_t(plugin.numParams()));
        auto set = [&](VstInt32 index, float value) {
            controls[size_t(index)] = value;
            host.setParameter(index, value);
        };
        AnsweringHost echo(kind.answer ? *kind.answer : kHostAnswers[0], kind.when, set);
        host.onCall = [&](const PluginHost::HostCall& call) {
            if (call.opcode != audioMasterAutomate)
                return;
            controls[size_t(call.index)] = call.opt;
            if (kind.answer)
                echo(call);
        };
        // The user edits every program; the host then reads all it shows once.
        for (int program = 0; program < plugin.numPrograms(); program++)
        {
            host.dispatch(effSetProgram, 0, program);
            for (int i = 0; i < plugin.numParams(); i++)
                set(i, editedValue(program, i));
            echo.settle();
        }
        for (int i = 0; i < plugin.numParams(); i++)
            controls[size_t(i)] = host.getParameter(i);
        echo.takeDeepest();
        for (int program : {0, 1, plugin.numPrograms() - 1, 2, 1, 1, 0})
        {
            host.dispatch(effSetProgram, 0, program);
            EXPECT_TRUE(echo.settle().reached) << "program " << program << ", " << kind.name;
            EXPECT_LE(echo.takeDeepest(), 2) << "program " << program << ", " << kind.name;
            for (int i = 0; i < plugin.numParams(); i++)
                EXPECT_EQ(controls[size_t(i)], host.getParameter(i))
                    << "parameter " << i << " of program " << program << ", " << kind.name;
        }
        host.onCall = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, HostControls, ::testing::ValuesIn(deliverables()),
                         deliverableName);
