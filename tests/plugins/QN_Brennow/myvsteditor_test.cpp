// QN_Brennow's editor follows the editor pattern: its window and furniture.
#include "editorpattern.h"

INSTANTIATE_TEST_SUITE_P(Brennow, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Brennow", 448, 296, "QN_Brennow v2.8.7 ",
                                                             "QN_Brennow.html"}));
