// CMyOptionMenu: the editors' drop-down list, whose normalised value spreads its entries
// evenly over 0..1 so that a parameter with n choices maps onto it directly.
#include "myoptionmenu.h"

#include "palette.h"

#include "vstgui/drawcontext.h"

#include <cmath>

CMyOptionMenu::CMyOptionMenu(const CRect& size, CControlListener* listener, int32_t tag,
                             CBitmap* background, CBitmap* backgroundWhenClicked, int32_t style)
    : COptionMenu(size, listener, tag, background, backgroundWhenClicked, style),
      menuFrameVisible(false), menuFrameColor(kFrameColor)
{
    setFont(kNormalFont);
    setFontColor(kTextColor);
}

CMyOptionMenu::~CMyOptionMenu() = default;

void CMyOptionMenu::draw(CDrawContext* context)
{
    COptionMenu::draw(context);
    if (!menuFrameVisible)
        return;
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    context->setLineStyle(kLineSolid);
    context->setFrameColor(menuFrameColor);
    context->drawRect(size, kDrawStroked);
}

void CMyOptionMenu::setValue(float index)
{
    // Indices are rounded half up: 1.4 chooses entry 1 and 1.5 chooses entry 2.
    if (index < 0.f || index >= static_cast<float>(getNbEntries()))
        return;
    COptionMenu::setValue(std::floor(index + 0.5f));
}

float CMyOptionMenu::getValue() const
{
    // Rounded in the same way, so a fractional stored value reads as the nearest entry.
    return std::floor(value + 0.5f);
}

void CMyOptionMenu::setValueNormalized(float normalized)
{
    // With 5 entries, 0.6 maps to floor(4 x 0.6 + 0.5) = 2 and 0.7 maps to 3. The result then
    // passes through setValue's range check.
    setValue(std::floor(static_cast<float>(getNbEntries() - 1) * normalized + 0.5f));
}

float CMyOptionMenu::getValueNormalized() const
{
    // Fewer than two entries would divide by zero, so they read as 0. With 5 entries, entry 3
    // reads 3 / 4 = 0.75.
    if (getNbEntries() < 2)
        return 0.f;
    return value / static_cast<float>(getNbEntries() - 1);
}

void CMyOptionMenu::setMenuFrameVisible(bool visible)
{
    // An unchanged setting returns early, so nothing is redrawn for it.
    if (visible == menuFrameVisible)
        return;
    menuFrameVisible = visible;
    setDirty();
}

void CMyOptionMenu::setMenuFrameColor(const CColor& color)
{
    if (color == menuFrameColor)
        return;
    menuFrameColor = color;
    setDirty();
}
