// CURLButton: the editors' small info button; released over itself, it opens the
// product's page in the user's browser.
#include "urlbutton.h"

#include "boundedtext.h"

#include "os/addressopener.h"

CURLButton::CURLButton(const CRect& size, CBitmap* background)
    : CKickButton(size, nullptr, -1, background, CPoint(0, 0)), url(new char[kAddressLength + 1])
{
    // Each editor gives its product's page right away; until then there is nothing to open.
    url[0] = 0;
    value = getMin();
}

CURLButton::~CURLButton()
{
    delete[] url;
}

void CURLButton::setURL(const char* address)
{
    if (!address)
        return;
    boundedCopy(url, address, kAddressLength);
    setDirty();
}

CMouseEventResult CURLButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    return onMouseMoved(where, buttons);
}

CMouseEventResult CURLButton::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    value = where.isInside(size) ? getMax() : getMin();
    setDirty();
    return kMouseEventHandled;
}

CMouseEventResult CURLButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (value != getMin())
    {
        value = getMin();
        setDirty();
        openAddress(url);
    }
    return kMouseEventHandled;
}
