// The pictures a library carries in itself: tables of named byte arrays, found by name.
#include "os/embeddedresources.h"

#include <cstring>

namespace
{
// Constant-initialised, so tables may register from any static constructor.
EmbeddedResourceTable* firstTable = nullptr;
} // namespace

void registerEmbeddedResources(EmbeddedResourceTable& table)
{
    table.next = firstTable;
    firstTable = &table;
}

void unregisterEmbeddedResources(EmbeddedResourceTable& table)
{
    for (EmbeddedResourceTable** link = &firstTable; *link; link = &(*link)->next)
    {
        if (*link == &table)
        {
            *link = table.next;
            return;
        }
    }
}

const EmbeddedResource* findEmbeddedResource(const char* name)
{
    if (!name)
        return nullptr;
    for (const EmbeddedResourceTable* table = firstTable; table; table = table->next)
        for (size_t i = 0; i < table->count; i++)
            if (std::strcmp(table->resources[i].name, name) == 0)
                return &table->resources[i];
    return nullptr;
}

EmbeddedResourceRegistration::EmbeddedResourceRegistration(const EmbeddedResource* resources,
                                                           size_t count)
    : table{resources, count, nullptr}
{
    registerEmbeddedResources(table);
}

EmbeddedResourceRegistration::~EmbeddedResourceRegistration()
{
    unregisterEmbeddedResources(table);
}
