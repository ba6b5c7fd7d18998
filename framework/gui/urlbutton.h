// CURLButton: the editors' small info button; released over itself, it opens the
// product's page in the user's browser.
#pragma once

#include "vstgui/buttons.h"

class CURLButton : public CKickButton
{
public:
    static constexpr int kAddressLength = 255;

    CURLButton(const CRect& size, CBitmap* background);
    ~CURLButton() override;
    CURLButton(const CURLButton&) = delete;
    CURLButton& operator=(const CURLButton&) = delete;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

    // Keeps at most kAddressLength characters; a null address is ignored.
    virtual void setURL(const char* address);
    const char* getURL() const { return url; }

private:
    char* url;
};
