// COptionMenu: shows its chosen entry and lets the user pick another from a pop-up list.
#include "vstgui/optionmenu.h"

#include "vstgui/bitmap.h"
#include "vstgui/frame.h"
#include "vstgui/platformwindow.h"

std::function<int32_t(COptionMenu*)> COptionMenu::popupChooser;

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, int32_t tag,
                         CBitmap* background, CBitmap* bgWhenClick, int32_t style)
    : CParamDisplay(size, background, style), bgWhenClick(bgWhenClick)
{
    // CParamDisplay gives CControl no listener and the tag -1, so both are set here once the base
    // is built.
    setListener(listener);
    this->tag = tag;
    // Held for the life of the menu; the forget in the destructor balances this remember.
    if (bgWhenClick)
        bgWhenClick->remember();
    setWantsFocus(true);
}

COptionMenu::COptionMenu(const COptionMenu& other)
    : CParamDisplay(other), entries(other.entries), currentIndex(other.currentIndex),
      bgWhenClick(other.bgWhenClick)
{
    // The copy shares the pressed-state bitmap, so it takes its own reference and forgets it once
    // in its own destructor.
    if (bgWhenClick)
        bgWhenClick->remember();
}

COptionMenu::~COptionMenu()
{
    if (bgWhenClick)
        bgWhenClick->forget();
}

bool COptionMenu::addEntry(const char* title, int32_t index, int32_t flags)
{
    if (!title)
        return false;
    Entry entry{title, flags};
    // Any index outside the list appends: with 3 entries, index -1 and index 5 both put the new
    // entry at position 3.
    if (index < 0 || index >= getNbEntries())
        entries.push_back(entry);
    else
        entries.insert(entries.begin() + index, entry);
    return true;
}

const char* COptionMenu::getEntry(int32_t index) const
{
    return index >= 0 && index < getNbEntries() ? entries[index].title.c_str() : nullptr;
}

bool COptionMenu::isSeparator(int32_t index) const
{
    const char* title = getEntry(index);
    // Only the exact title "-" counts; "--" or " -" are ordinary entries.
    return title && std::string(title) == "-";
}

void COptionMenu::setValue(float newValue)
{
    // Checked in floating point first: a host's NaN or huge value must not reach the
    // conversion. Values between -1 and 0 truncate to the first entry, as before.
    if (!(newValue > -1.f && newValue < static_cast<float>(getNbEntries())))
        return;
    // Truncates toward zero: 2.7 chooses entry 2.
    currentIndex = static_cast<int32_t>(newValue);
    CControl::setValue(newValue);
    setDirty();
}

void COptionMenu::draw(CDrawContext* context)
{
    // While popup() waits for a choice, the pressed bitmap replaces the usual background.
    drawBack(context, popupOpen ? bgWhenClick : nullptr);
    drawText(context, getCurrent());
    setDirty(false);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons)
{
    // Only left or right presses open the list, and no move or up events are asked for after it.
    if (!(buttons & (kLButton | kRButton)))
        return kMouseEventNotHandled;
    popup();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void COptionMenu::popup()
{
    beginEdit();
    popupOpen = true;
    int32_t choice = -1;
    if (popupChooser)
        choice = popupChooser(this);
    else if (getFrame())
        choice = getFrame()->getPlatformWindow()->chooseMenuEntry(this);
    // Cleared before the choice is applied, so the repaint that follows shows the normal
    // background.
    popupOpen = false;
    if (choice >= 0)
    {
        setValue(static_cast<float>(choice));
        valueChanged();
        invalid();
    }
    // beginEdit and endEdit always pair, even when nothing is picked and the value stays as it
    // was.
    endEdit();
}
