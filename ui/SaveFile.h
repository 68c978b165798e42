// Saving a file the user keeps, whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace zelvo::ui {

// Writes `bytes` into a temporary file beside `path`, checks that each of them
// reached it, and only then renames it over `path`. Empty when the file is
// saved. Otherwise what stopped it and what became of the file, as the end of
// a sentence that names it ("Could not write x.pdf: " + this + "."): "the disk
// is full; the file that was there is kept as it was". Whatever was at `path`
// is then as it was, and no temporary file is left.
QString SaveWhole(const QString& path, const QByteArray& bytes);

// Why the last operation on `file` failed, in the system's words with the
// ones a user can act on said plainly, to go in the middle of a sentence: no
// full stop of its own (Windows ends its messages with one: "Path not found.").
QString ReasonOf(const QFileDevice& file);

} // namespace zelvo::ui