#include "app/Doorbell.h"

#include <QObject>
#include <QTimer>

#include <windows.h>

namespace zelvo::app::doorbell {

namespace {

const wchar_t kClass[] = L"ZelvoCalendarDoorbell";
// A message of our own, far from the system's and from Qt's.
constexpr UINT kRaise = WM_APP + 0x2A1;
constexpr LRESULT kTaken = 0x2A1;

// The window lives as long as the QObject that owns it.
class DoorbellWindow : public QObject {
public:
    DoorbellWindow(QObject* owner, HWND window, std::function<void()> answer)
        : QObject(owner), window_(window), answer_(std::move(answer))
    {
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // The ring is answered from the event loop, not inside the sender's call.
    void Rung()
    {
        if (answer_)
            QTimer::singleShot(0, this, answer_);
    }
    ~DoorbellWindow() override
    {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }

private:
    HWND window_;
    std::function<void()> answer_;
};

LRESULT CALLBACK doorbellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRaise) {
        if (auto* doorbell = reinterpret_cast<DoorbellWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            doorbell->Rung();
        return kTaken;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

Rang Ring(const QString& name, QDeadlineTimer deadline, QString* /*why*/)
{
    // Message-only windows are found only among their own kind, and only in
    // this user's desktop: another user's copy is never reached.
    const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, kClass, reinterpret_cast<LPCWSTR>(name.utf16()));
    if (!window)
        return Rang::NoAnswer;
    // The running copy may bring its window to the front: this start is what
    // the user just did.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    DWORD_PTR result = 0;
    const qint64 left = deadline.remainingTime(); // -1: no deadline
    const UINT wait = left < 0 || left > 3000 ? 3000 : static_cast<UINT>(left);
    return SendMessageTimeoutW(window, kRaise, 0, 0, SMTO_ABORTIFHUNG, wait, &result) != 0 && result == kTaken
               ? Rang::Answered
               : Rang::NoAnswer;
}

bool Listen(QObject* owner, const QString& name, std::function<void()> answer, QString* why)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = doorbellProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClass;
    RegisterClassExW(&windowClass); // fails harmlessly when registered already
    const HWND window = CreateWindowExW(0, kClass, reinterpret_cast<LPCWSTR>(name.utf16()), 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, instance, nullptr);
    if (!window) {
        if (why)
            *why = QStringLiteral("the message window could not be made (error %1)").arg(GetLastError());
        return false;
    }
    new DoorbellWindow(owner, window, std::move(answer));
    return true;
}

} // namespace zelvo::app::doorbell