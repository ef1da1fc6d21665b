// A control that owns a system "EDIT" child window, subclassed so that the
// window it sits in sees every key first, Tab and Enter move through that
// window, and every edit is reported to it at once (the control-changed
// message with the text). The name given at construction is the initial text;
// the value is the address of the text.
#pragma once

#include "ui/win32/Control.h"

#include <string>
#include <vector>

class TextField : public Control {
public:
    // WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_TABSTOP | ES_MULTILINE |
    // ES_AUTOHSCROLL.
    static constexpr DWORD kWindowStyle = 0x44810084;
    // The grey of the field class's background, and the text on it: light,
    // dimmer while the field is disabled.
    static constexpr COLORREF kBackground = RGB(102, 102, 102);
    static constexpr COLORREF kText = RGB(240, 240, 240);
    static constexpr COLORREF kDisabledText = RGB(176, 176, 176);

    TextField(HWND parent, const RECT& bounds, int id, const char* initialText);
    ~TextField() override;

    // Brings the child window up to date.
    int Draw(HDC dc, const RECT* updateRect) override;
    // The child window takes its mouse input itself.
    int HitTest(int x, int y) override;
    // The text (GetText), as an address.
    ControlValue GetValue() override;
    // `value` is the address of a text: SetText.
    LRESULT SetValue(ControlValue value, Redraw redraw, Notify notify) override;

    // Makes and shows the child window with the initial text, subclassed.
    virtual bool Create();
    // Non-zero drops a typed character (the base accepts every character).
    virtual int FilterChar(WPARAM character, LPARAM keyData);
    // Tab: the next field of the window. Non-zero drops the character.
    virtual int OnTab();
    // Enter: the window's OnEnter. Non-zero drops the character.
    virtual int OnEnter();
    // Runs after every key the child window processed.
    virtual int AfterEdit();

    // The child window's text (kept in a buffer); without a child window the
    // last text kept. Null before any text was kept.
    const char* GetText();
    // Puts a different text into the child window (the caret stays where the
    // end of the previous text was), then draws and notifies as asked.
    LRESULT SetText(const char* text, Redraw redraw, Notify notify);
    void SelectAll();
    // The answer of the window the field sits in to the control-colour
    // message of the child window: an edit control paints with the colours
    // its parent gives, not with its class's brush, so the parent answers
    // with that brush (the grey) and the text colour. `dc` is the child's.
    LRESULT AnswerControlColour(HDC dc) const;
    void Enable(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    void SetKeyConsumed(bool consumed) { mKeyConsumed = consumed; }
    bool IsKeyConsumed() const { return mKeyConsumed; }

private:
    static LRESULT CALLBACK FieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Translate(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void KeepText(const char* text);

    std::vector<char> mBuffer;  // the text and its terminating zero; empty: none
    bool mKeyConsumed = false;
    bool mEnabled = true;
    WNDPROC mEditProcedure = nullptr;  // the standard "EDIT" procedure
};
