// The configuration record: defaults, parameter and program tables, capability answers.
#include "vstconfig.h"

#include "aeffect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(VSTConfig, DefaultsOfANewRecord)
{
    // The constructor takes 32 programs and 6 parameters, matching the indexes checked below.
    CVSTConfig config(32, 6);
    EXPECT_STREQ(config.vendor, "Quenbright");
    EXPECT_EQ(config.vendorVersion, 2870);
    // The four characters are packed with the first in the top byte.
    EXPECT_EQ(config.uniqueId, ('Q' << 24) | ('N' << 16) | ('V' << 8) | 'P');
    EXPECT_STREQ(config.effectName, "VSTPlugin");
    EXPECT_STREQ(config.productString, "VSTPlugin");
    EXPECT_EQ(config.category, 1);
    EXPECT_FALSE(config.canDoubleReplacing);
    EXPECT_FALSE(config.noTail);
    // Program numbers take two digits, so 9 becomes "09".
    EXPECT_STREQ(config.programNames[0], "Program 00");
    EXPECT_STREQ(config.programNames[9], "Program 09");
    EXPECT_STREQ(config.programNames[10], "Program 10");
    EXPECT_STREQ(config.programNames[31], "Program 31");
    for (int i = 0; i < 6; i++)
    {
        // Every parameter starts as "Par i" / "Lab i" on 0 to 1 with default 0.5, and every
        // program row holds that 0.5.
        EXPECT_EQ(std::string(config.paramNames[i]), "Par " + std::to_string(i));
        EXPECT_EQ(std::string(config.paramLabels[i]), "Lab " + std::to_string(i));
        EXPECT_STREQ(config.paramFormat[i], "%3.2f");
        EXPECT_EQ(config.paramMin[i], 0.f);
        EXPECT_EQ(config.paramMax[i], 1.f);
        EXPECT_EQ(config.paramDefault[i], 0.5f);
        for (int p = 0; p < 32; p++)
            EXPECT_EQ(config.programValues[p][i].load(), 0.5f);
    }
}

TEST(VSTConfig, CapabilityDefaults)
{
    CVSTConfig config(1, 1);
    // The first seven entries, indexes 0 to 6, answer 1 and all later ones answer -1.
    for (int i = 0; i < kNumCanDos; i++)
        EXPECT_EQ(config.canDoTable[i], i <= 6 ? 1 : -1) << kCanDoDefaults[i].text;
    EXPECT_STREQ(kCanDoDefaults[2].text, "mixDryWet");
    EXPECT_STREQ(kCanDoDefaults[6].text, "2in2out");
    EXPECT_STREQ(kCanDoDefaults[17].text, "receiveVstTimeInfo");
    EXPECT_STREQ(kCanDoDefaults[21].text, "bypass");
}

TEST(VSTConfig, ParameterInfoNormalisesTheDefaultIntoEveryProgram)
{
    CVSTConfig config(3, 2);
    config.setParameterInfo(0, "Mode", "", 0.f, 11.f, 0.f, "%2.1f");
    config.setParameterInfo(1, "FrequencyHz", "Hertz long", 10.f, 500.f, 20.f, "%4.0f");
    EXPECT_STREQ(config.paramNames[0], "Mode");
    // Names and labels are cut to 8 characters: "FrequencyHz" becomes "Frequenc" and "Hertz long"
    // becomes "Hertz lo".
    EXPECT_STREQ(config.paramNames[1], "Frequenc");
    EXPECT_STREQ(config.paramLabels[1], "Hertz lo");
    EXPECT_STREQ(config.paramFormat[1], "%4.0f");
    EXPECT_EQ(config.paramMin[1], 10.f);
    EXPECT_EQ(config.paramMax[1], 500.f);
    // The default is normalised against the range: (20 - 10) / (500 - 10) = 10 / 490.
    const float expected = (20.f - 10.f) / (500.f - 10.f);
    EXPECT_EQ(config.paramDefault[1], expected);
    for (int p = 0; p < 3; p++)
    {
        // Mode's default 0 on 0 to 11 normalises to 0 in every program.
        EXPECT_EQ(config.programValues[p][0].load(), 0.f);
        EXPECT_EQ(config.programValues[p][1].load(), expected);
    }
}

TEST(VSTConfig, ProgramInfoStoresNormalisedUnitValues)
{
    CVSTConfig config(2, 2);
    config.setParameterInfo(0, "Az", "deg", -60.f, 60.f, 0.f, "%2.1f");
    config.setParameterInfo(1, "Width", "%", 0.f, 200.f, 100.f, "%3.0f");
    // On -60 to 60, -30 normalises to (-30 + 60) / 120 = 0.25; on 0 to 200, 250 gives 1.25, which
    // is stored as it is.
    const float values[] = {-30.f, 250.f};
    config.setProgramInfo(1, "A very long preset name that is cut", values);
    // The program name is cut to 24 characters, including the trailing space.
    EXPECT_STREQ(config.programNames[1], "A very long preset name ");
    EXPECT_EQ(config.programValues[1][0].load(), 0.25f);
    EXPECT_EQ(config.programValues[1][1].load(), 1.25f) << "values outside the range are kept";
    // Program 0 is left alone and keeps the default 0.5.
    EXPECT_EQ(config.programValues[0][0].load(), 0.5f);
}

TEST(VSTConfig, IndicesOutOfRangeChangeNothing)
{
    CVSTConfig config(2, 2);
    const float values[] = {0.f, 0.f};
    // -1 and 2 lie just below and just above the valid indexes 0 and 1.
    for (int index : {-1, 2})
    {
        config.setParameterInfo(index, "X", "Y", 0.f, 2.f, 1.f, "%f");
        config.setProgramInfo(index, "X", values);
    }
    EXPECT_STREQ(config.paramNames[0], "Par 0");
    EXPECT_STREQ(config.paramNames[1], "Par 1");
    EXPECT_STREQ(config.programNames[0], "Program 00");
    EXPECT_STREQ(config.programNames[1], "Program 01");
    // The value stays at the default 0.5 of the untouched program row.
    EXPECT_EQ(config.programValues[1][1].load(), 0.5f);
}

TEST(VSTConfig, IdentityNamesTheEffectAndProductAndClearsDelayAndTail)
{
    CVSTConfig config(1, 1);
    config.initialDelay = 64;
    config.tailSize = 128;
    // 3 + 40 = 43 characters: longer than the effect name allows.
    const std::string name = "QN_" + std::string(40, 'x');
    config.setIdentity(vstFourCC('Q', 'N', 'X', 'Y'), name.c_str());
    EXPECT_EQ(config.uniqueId, ('Q' << 24) | ('N' << 16) | ('X' << 8) | 'Y');
    // The effect name keeps the first 32 characters; the product string keeps all 43.
    EXPECT_EQ(std::string(config.effectName), name.substr(0, 32));
    EXPECT_EQ(std::string(config.productString), name);
    EXPECT_EQ(config.initialDelay, 0);
    // setIdentity sets delay and tail back to 0; noTail is false unless its third argument is
    // true.
    EXPECT_EQ(config.tailSize, 0);
    EXPECT_FALSE(config.noTail);
    config.setIdentity(vstFourCC('Q', 'N', 'X', 'Y'), "QN_X", true);
    EXPECT_TRUE(config.noTail);
}
