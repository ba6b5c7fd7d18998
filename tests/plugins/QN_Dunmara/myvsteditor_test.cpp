// QN_Dunmara's editor follows the editor pattern: its window and furniture.
#include "editorpattern.h"

INSTANTIATE_TEST_SUITE_P(Dunmara, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Dunmara", 376, 296, "QN_Dunmara v2.8.7 ",
                                                             "QN_Dunmara.html"}));
