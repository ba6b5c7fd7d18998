// QN_Ferravel's editor follows the editor pattern: its window and furniture.
#include "editorpattern.h"

INSTANTIATE_TEST_SUITE_P(Ferravel, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Ferravel", 414, 289, "QN_Ferravel v2.8.7 ",
                                                             "QN_Ferravel.html"}));
