// HostEdits: what a recording host heard of one parameter's edits, as words in the order told.
#pragma once

#include "aeffectx.h"

#include <regex>
#include <string>
#include <vector>

// "begin", "automate" and "end" for each beginEdit, automated value and endEdit of parameter
// index among the calls, separated by blanks: "begin automate automate end" for one drag.
// Call is any record with an opcode and an index.
template <class Call> std::string editsOf(const std::vector<Call>& calls, VstInt32 index)
{
    std::string edits;
    for (const Call& call : calls)
    {
        if (call.index != index)
            continue;
        const char* word = call.opcode == audioMasterBeginEdit ? "begin"
                           : call.opcode == audioMasterAutomate ? "automate"
                           : call.opcode == audioMasterEndEdit  ? "end"
                                                                : nullptr;
        if (word)
            edits += (edits.empty() ? "" : " ") + std::string(word);
    }
    return edits;
}

// One edit that changed the value: its begin, one automated value or more, its end.
inline bool isOneEdit(const std::string& edits)
{
    return std::regex_match(edits, std::regex("begin( automate)+ end"));
}

// Each edit began and ended in turn, none inside another and none left open: "begin automate
// end begin end", or nothing.
inline bool isWholeEdits(const std::string& edits)
{
    return std::regex_match(edits, std::regex("(begin( automate)* end( |$))*"));
}

// The first of count parameters whose edits are not whole, with what was heard of it ("3:
// begin automate"); empty when each parameter's are.
template <class Call> std::string brokenEdits(const std::vector<Call>& calls, VstInt32 count)
{
    for (VstInt32 index = 0; index < count; index++)
    {
        const std::string edits = editsOf(calls, index);
        if (!isWholeEdits(edits))
            return std::to_string(index) + ": " + edits;
    }
    return "";
}
