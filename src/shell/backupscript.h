#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace nor::shell {

/// The installation's backup script "YEDEKLE.sh" in the program folder. The
/// program only starts it: no text from outside reaches a shell, the script's
/// path is the single argument of /bin/sh and the program does not wait.
class BackupScript {
public:
    /// Starts a program detached; true when it started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)>;

    static const QString kFileName;
    static const QString kInformation;  ///< the "Yedekleme" item's explanation
    static const QString kQuestion;     ///< "Yedekleme Yapmak İstiyor musunuz ? "

    explicit BackupScript(QString programFolder, Starter starter = {});

    [[nodiscard]] QString path() const;
    [[nodiscard]] bool exists() const;
    /// Starts the script; false when it is missing or did not start.
    bool start();
    /// The backup on exit: only when the setting is "E" and the script exists.
    bool startOnExit(const QString& setting);

private:
    QString m_folder;
    Starter m_starter;
};

}  // namespace nor::shell
