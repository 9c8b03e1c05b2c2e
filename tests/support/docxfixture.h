#pragma once

#include <QString>
#include <QStringList>

namespace nor::test {

/// Writes a minimal word-processor package (.docx) whose body holds one
/// paragraph per text, each a single run; the folder is made when missing.
void writeDocx(const QString& path, const QStringList& paragraphs);

}  // namespace nor::test
