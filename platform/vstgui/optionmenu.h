// COptionMenu: shows its chosen entry and lets the user pick another from a pop-up list.
#pragma once

#include "vstgui/paramdisplay.h"

#include <functional>
#include <string>
#include <vector>

class COptionMenu : public CParamDisplay
{
public:
    COptionMenu(const CRect& size, CControlListener* listener, int32_t tag,
                CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr,
                int32_t style = 0);
    COptionMenu(const COptionMenu& other);
    ~COptionMenu() override;

    // Inserts at index, or appends with -1; the title "-" makes a separator.
    virtual bool addEntry(const char* title, int32_t index = -1, int32_t flags = 0);
    int32_t getNbEntries() const { return static_cast<int32_t>(entries.size()); }
    // The entry's title, or null.
    const char* getEntry(int32_t index) const;
    bool isSeparator(int32_t index) const;
    // The chosen entry's title, or null.
    const char* getCurrent() const { return getEntry(currentIndex); }
    int32_t getCurrentIndex() const { return currentIndex; }

    float getMin() const override { return 0.f; }
    float getMax() const override { return static_cast<float>(getNbEntries() - 1); }
    // Chooses the entry (int)value; an index outside the entries is ignored.
    void setValue(float value) override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    // Shows the entries and applies the user's choice as an edit.
    virtual void popup();

    // Picks the entry for popup(); -1 picks nothing. Tests preset it; when empty, the
    // frame's window shows the list.
    static std::function<int32_t(COptionMenu*)> popupChooser;

    CLASS_METHODS(COptionMenu, CParamDisplay)

private:
    struct Entry
    {
        std::string title;
        int32_t flags;
    };

    std::vector<Entry> entries;
    int32_t currentIndex = -1;
    CBitmap* bgWhenClick;
    bool popupOpen = false;
};
