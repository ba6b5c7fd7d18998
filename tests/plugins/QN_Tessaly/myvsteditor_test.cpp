// QN_Tessaly's editor follows the editor pattern: its window and furniture.
#include "editorpattern.h"

INSTANTIATE_TEST_SUITE_P(Tessaly, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Tessaly", 260, 412, "v2.8.7 ",
                                                             nullptr}));
