// What the windows need of the platform besides controls: units, colours,
// the application object, message boxes, starting programs, files, pictures,
// and the boundary that turns an error into a message instead of a crash.
#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <stdexcept>
#include <type_traits>

class QWidget;

namespace zelvo::ui {

// A failing run-time operation (a picture that will not load, a program that
// will not start). what() is a sentence for the user, in UTF-8.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit RuntimeError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Twips are 1/1440 inch: 15 to a pixel at 96 dpi. Pixels follow the screen's
// logical dpi so the windows keep their proportions on large-text screens.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
double LogicalDpi();

// Colours are stored as 0xBBGGRR, red in the low byte.
QColor ColorFromBgr(int bgr);
int BgrFromColor(const QColor& color);

// The application object.
namespace App {
QString Path();    // the program's folder, no trailing separator
QString Title();   // "Zelvo Calendar"
QString Version(); // CMake's project(VERSION), "1.0.0"
} // namespace App

// A modal message with an OK button, captioned with the application title.
// Tests and unattended runs may take the messages instead of showing them.
void MsgBox(const QString& text);
using MessageHook = std::function<void(const QString&)>;
void SetMessageHook(MessageHook hook);

// Starts a program by its exact path (no shell, no argument splitting) and
// returns at once. Throws RuntimeError when it cannot be started.
void Shell(const QString& programPath);

// The file's name when a normal file exists at the path, else empty text.
QString Dir(const QString& path);

// Reads a bitmap (or any picture format Qt knows). Throws RuntimeError when the
// file is missing, unreadable, too large or not a picture.
QPixmap LoadPicture(const QString& path);

// Runs an event handler. An error that escapes it reaches the user as a
// message box and the program goes on.
void RunHandler(const std::function<void()>& handler);

// Connects a control's event to a handler that runs inside the error
// boundary: OnEvent(cmdOK, &CommandButton::Click, this, [this] { cmdOK_Click(); }).
// The handler takes the event's arguments, or none.
template <class Sender, class Signal, class Receiver, class Handler>
void OnEvent(Sender* sender, Signal signal, Receiver* receiver, Handler handler)
{
    if constexpr (std::is_invocable_v<Handler>)
        QObject::connect(sender, signal, receiver, [handler] { RunHandler(handler); });
    else
        QObject::connect(sender, signal, receiver, [handler](auto... args) { RunHandler([&] { handler(args...); }); });
}

// The message a user sees for an error that escaped a handler.
QString ErrorText(const std::exception& error);

} // namespace zelvo::ui