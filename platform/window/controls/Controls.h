#pragma once

#include "window/Wnd.h"

#include <functional>

// A label, a group box or a picture.
class CStatic : public CWnd
{
protected:
    void CreateControl(CWnd& dialog, const ControlTemplate& entry) override;
};

class CEdit : public CWnd
{
protected:
    void CreateControl(CWnd& dialog, const ControlTemplate& entry) override;
};

// A push button, a check box or a radio button.
class CButton : public CWnd
{
public:
    bool GetCheck() const;
    void SetCheck(bool checked);

protected:
    void CreateControl(CWnd& dialog, const ControlTemplate& entry) override;
};

constexpr int CB_ERR = -1;

// A drop-down list. Entries count from 0, and none is selected until one is chosen.
class CComboBox : public CWnd
{
public:
    // Returns where the entry went: at the end, or in a sorted list at its place by the alphabet.
    int AddString(const std::string& text);
    void ResetContent();

    int GetCount() const;
    std::string GetLBText(int index) const;
    // Case-sensitive; CB_ERR when there is none.
    int FindStringExact(const std::string& text) const;

    // CB_ERR stands for no entry.
    int GetCurSel() const;
    void SetCurSel(int index);

    // Hears of the user's choices only.
    void OnSelChange(std::function<void()> handler) { selChangeHandler = std::move(handler); }

protected:
    void CreateControl(CWnd& dialog, const ControlTemplate& entry) override;

private:
    bool sorted = false;
    std::function<void()> selChangeHandler;
};

class CProgressCtrl : public CWnd
{
public:
    void SetPos(int percent);

protected:
    void CreateControl(CWnd& dialog, const ControlTemplate& entry) override;
};
