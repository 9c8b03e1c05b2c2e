#pragma once

#include <QSet>
#include <QString>

namespace nor {
class Database;
}

namespace nor::shell {

/// Who works in which company, read by every window. Filled by the login
/// window from the checked user and the chosen company and language.
struct LoginContext {
    QString aktifsirketkodu = QStringLiteral("SISTEM");  ///< current company code
    QString sirketunvani;                                ///< current company's title
    QString sirketadresi;                                ///< current company's address
    QString kullanicikodu;                               ///< user code as text ("3")
    QString kullanici;                                   ///< short user name (USERNAME)
    QString kullaniciadi;                                ///< login name (KULLANICI_ADI)
    QString adsoyad;                                     ///< first name and surname
    QString unvan;                                       ///< title
    QString departman;                                   ///< department
    QString dil = QStringLiteral("Türkçe");              ///< interface language
    QString programyolu;                                 ///< program folder, no trailing separator
    QString datayolu;                                    ///< database path of the shared connection
    double dolarkuru = 1.0;                              ///< today's USD rate
    double eurokuru = 1.0;                               ///< today's EURO rate
    QString menutipi;                                    ///< "MIN": short main menu
};

/// The shared connection and the login context, passed to every window and
/// service instead of globals.
struct Session {
    Database& db;
    LoginContext ctx;
    /// The notices already given in this session, by their key: what a window
    /// says once per session (see tellOnce()) is not said again.
    QSet<QString> told = {};

    /// True the first time a key is asked in this session, and marks it told.
    bool tellOnce(const QString& key)
    {
        if (told.contains(key)) return false;
        told.insert(key);
        return true;
    }
};

}  // namespace nor::shell
