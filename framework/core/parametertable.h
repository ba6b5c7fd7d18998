// ParameterInfo: one row of a plug-in's parameter table, and how a table enters the record.
#pragma once

#include "vstconfig.h"

#include <cstdint>

// Minimum, maximum and default in the parameter's unit; texts as the host shows them.
struct ParameterInfo
{
    const char* name;
    const char* label;
    float min;
    float max;
    float def;
    const char* format;
};

// One setParameterInfo call per row, in index order.
inline void setParameterTable(CVSTConfig& config, const ParameterInfo* table, int32_t count)
{
    for (int32_t i = 0; i < count; i++)
    {
        const ParameterInfo& p = table[i];
        config.setParameterInfo(i, p.name, p.label, p.min, p.max, p.def, p.format);
    }
}
