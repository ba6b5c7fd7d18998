// QN_Kalvetti's editor follows the editor pattern: its window and furniture.
#include "editorpattern.h"

INSTANTIATE_TEST_SUITE_P(Kalvetti, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Kalvetti", 448, 229, "QN_Kalvetti v2.8.7 ",
                                                             "QN_Kalvetti.html"}));
