// Helpers for widget tests: find controls by their names, collect the
// messages the program would show, and pump events without sleeping.
#pragma once

#include "ui/Runtime.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// The first widget (a top-level one or any of its children) with this objectName.
QWidget* FindControl(const QString& name);

template <class T> T* Control(const QString& name) { return qobject_cast<T*>(FindControl(name)); }

// Messages taken instead of message boxes while an instance lives.
class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    QStringList messages;
};

// Processes pending events, including deferred deletes.
void Pump();

} // namespace testsupport
