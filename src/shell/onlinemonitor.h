#pragma once

#include <QDateTime>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

class DocumentEvents;

/// @brief The main menu's online monitor: the row a module window writes
/// when a user records a document, a note of company "ONLINE" that the
/// menu's monitor lists for the day.
class OnlineMonitor {
public:
    /// What was recorded.
    struct Entry {
        QString evrakturu;  ///< the document word: "FATURA", "KASA", …
        qint64 evrakkayitno = 0;
        QString carikod;
        QString cariunvan;
        QString evrakcinsi;  ///< what kind of document ("SATIŞ FATURASI")
        QString kullanici;
        QString aciklama;  ///< the row's text when not the usual one (text())
    };

    /// The text the row tells: the account's title, " Firmasının ", the
    /// kind and " İşlendi.".
    [[nodiscard]] static QString text(const Entry& entry);
    /// Writes one row (key from `AUTOINCACIKLAMALAR`, `SIRKETKODU` "ONLINE",
    /// `UYARSINMI` "H", `TARIH1` `when`) in the caller's transaction; the
    /// caller commits.
    static void record(Database& db, Transaction& tr, const Entry& entry,
                       const QDateTime& when = QDateTime::currentDateTime());

    /// The monitor lists every document whose save asks for it (its
    /// follow-ups' `monitor`) while main-menu parameter 33 is "E", with the
    /// document's save and in its unit of work.
    static void subscribe(DocumentEvents& events);

    static const QString kCompany;  ///< "ONLINE"
};

}  // namespace nor::shell
