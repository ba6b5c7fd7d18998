// CMyOptionMenu: the editors' drop-down list, whose normalised value spreads its entries
// evenly over 0..1 so that a parameter with n choices maps onto it directly.
#pragma once

#include "vstgui/optionmenu.h"

class CMyOptionMenu : public COptionMenu
{
public:
    CMyOptionMenu(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                  CBitmap* backgroundWhenClicked, int32_t style);
    ~CMyOptionMenu() override;

    // The platform's menu, then the frame when it is visible.
    void draw(CDrawContext* context) override;
    // Chooses the entry nearest to index; an index outside the entries is ignored.
    void setValue(float index) override;
    float getValue() const override;
    void setValueNormalized(float normalized) override;
    float getValueNormalized() const override;

    virtual void setMenuFrameVisible(bool visible);
    virtual void setMenuFrameColor(const CColor& color);
    bool isMenuFrameVisible() const { return menuFrameVisible; }
    CColor getMenuFrameColor() const { return menuFrameColor; }

private:
    bool menuFrameVisible;
    CColor menuFrameColor;
};
