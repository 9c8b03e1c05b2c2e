#pragma once

#include "logincontext.h"

#include <QString>

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::shell {

/// The main menu's schema commands: "Güncelleme Yap" runs the upgrade list
/// on the shared connection, "Versiyon Öğren" writes the version stamp
/// through the menu's own connection.
class MenuUpgrade {
public:
    static const QString kWarning;
    static const QString kQuestion;
    static const QString kRefusal;

    MenuUpgrade(Session& session, Database& own);

    /// Warning, question, rights on "kullanicilar", the upgrade list and its
    /// report: the success text only when no statement failed, and only then
    /// the version stamp. True when the list ran without failure.
    bool run(Messages& messages);
    /// Writes the version into PARAMETRELER and shows it.
    void stampVersion(Messages& messages);

private:
    Session& m_session;
    Database& m_own;
};

}  // namespace nor::shell
