#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>

namespace nor::test {

/// Answers an open file dialog with `path` and accepts it, as a user typing
/// the name would. `QFileDialog::selectFile` leaves the name box alone once it
/// has the focus (a shown dialog gets it a moment later), so the box is
/// filled here as well; without it the dialog's default name is taken.
inline void answerFileDialog(QFileDialog* files, const QString& path)
{
    files->selectFile(path);
    if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
    static_cast<QDialog*>(files)->accept();
}

}  // namespace nor::test
