// A print job saved as a PDF file, whole or not at all.
#pragma once

#include "print/PrintJob.h"

#include <QString>

namespace zelvo::print {

// Writes the job to a PDF at the path in the PaperLayout of the default
// paper (DefaultPageSize). The file appears only once complete, replacing any file of that
// name; on failure `why` says what went wrong, and a file that was there stays as it was.
bool WritePdf(const Job& job, const QString& path, QString* why);

} // namespace zelvo::print