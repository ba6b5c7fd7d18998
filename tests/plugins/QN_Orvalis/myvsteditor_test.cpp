// QN_Orvalis's editor follows the editor pattern: its window and furniture.
#include "editorpattern.h"

INSTANTIATE_TEST_SUITE_P(Orvalis, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Orvalis", 600, 398, "QN_Orvalis v2.8.7 ",
                                                             "QN_Orvalis.html"}));
