#pragma once

#include "window/Wnd.h"
#include "window/drawing/DeviceContext.h"

// A control that draws itself. The picture is drawn once, off the screen, and every paint copies it.
// Points are in the control's client area.
class CPictureCtrl : public CWnd
{
public:
    // Draws the picture anew, at once.
    void ResetPicture();

protected:
    virtual void OnDraw(CDC& dc) = 0;
    virtual void OnMouseMove(CPoint point) = 0;
    virtual void OnMouseLeave() = 0;
    virtual void OnLButtonUp(CPoint point) = 0;
    virtual void OnRButtonDown(CPoint point) = 0;

    void CreateControl(CWnd& dialog, const ControlTemplate& entry) override;

private:
    class Canvas;
};
