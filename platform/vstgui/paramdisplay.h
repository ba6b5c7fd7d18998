// CParamDisplay, a control that shows its value as text, and CTextLabel, which shows a text.
#pragma once

#include "vstgui/color.h"
#include "vstgui/control.h"
#include "vstgui/drawstyle.h"
#include "vstgui/font.h"

#include <string>

class CParamDisplay : public CControl
{
public:
    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);

    // Fonts are borrowed.
    virtual void setFont(CFontRef font);
    CFontRef getFont() const { return font; }
    virtual void setFontColor(const CColor& color);
    CColor getFontColor() const { return fontColor; }
    virtual void setBackColor(const CColor& color);
    CColor getBackColor() const { return backColor; }
    virtual void setFrameColor(const CColor& color);
    CColor getFrameColor() const { return frameColor; }
    virtual void setHoriAlign(CHoriTxtAlign align) { horiAlign = align; }
    CHoriTxtAlign getHoriAlign() const { return horiAlign; }
    virtual void setAntialias(bool state) { antialias = state; }
    bool getAntialias() const { return antialias; }
    virtual void setStyle(int32_t newStyle) { style = newStyle; }
    int32_t getStyle() const { return style; }

    // The value with two decimals.
    void draw(CDrawContext* context) override;

    CLASS_METHODS(CParamDisplay, CControl)

protected:
    // The picture, or else (unless transparent) the back colour and a frame.
    virtual void drawBack(CDrawContext* context, CBitmap* newBack = nullptr);
    virtual void drawText(CDrawContext* context, const char* text);

    CFontRef font;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    bool antialias = true;
    int32_t style;
};

class CTextLabel : public CParamDisplay
{
public:
    CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr,
               int32_t style = 0);

    // A copy is kept; a null text is ignored.
    virtual void setText(const char* text);
    const char* getText() const { return text.c_str(); }

    void draw(CDrawContext* context) override;

    CLASS_METHODS(CTextLabel, CParamDisplay)

private:
    std::string text;
};
