#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "requests/messagingrequests.h"
#include "sheetimport.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QVariantList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::messaging {

/// The conditions of the call list's "Raporlar" tab; an empty field (a
/// date not set) adds no condition.
struct CallListFilter {
    QString sonuc;        ///< "Sonuc"
    QString listeTuru;    ///< "Liste "
    QString durumu;       ///< "Durumu"
    QString musteriTipi;  ///< "Müş. Tipi"
    QString meslek;       ///< "Meslek"
    QString kayitNoFrom;  ///< "Kayıt No" from
    QString kayitNoTo;    ///< "Kayıt No" to
    QDate aramaFrom;      ///< "Arama T." from
    QDate aramaTo;
    QDate kayitFrom;  ///< "K.Tarih" from
    QDate kayitTo;
    QString aramaNedeni;
    QString il;
    QString ilce;
    QString arayan;
    QString ozelKod1;
    QString ozelKod2;
    QString ozelKod3;
    QString aramaGrubu1;             ///< "Call Grubu 1"
    bool withMail = false;           ///< "Mailli Olanlar"
    bool withMobile = false;         ///< "Cep Nosu Olanlar"
    bool noCallDate = false;         ///< "Arama Tarihi Boş Olanlar"
    bool ozelKod1Different = false;  ///< "Özel Kod1 den farklı Olanlar"
};

/// @brief The call list (`CALLLIST`): people and firms the company calls.
/// The lists (opening, by the filter, the selection), a new entry's values,
/// the save with its checks, the delete, "Görüşüldü", the completion of all
/// listed entries, the work order and the quick task of an entry. Every
/// write commits at its end; values bound, columns from the fixed list,
/// rows of the current company only.
class CallList {
public:
    static const QString kNoPhone;         ///< "TEL NO Boş Olamaz"
    static const QString kNoFirm;          ///< "Firma Adı Boş Olamaz"
    static const QString kTalked;          ///< "GÖRÜŞÜLDÜ"
    static const QString kNotTalked;       ///< "GÖRÜŞÜLMEDİ"
    static const QString kFirstList;       ///< "1.LİSTE"
    static const QString kTaskWord;        ///< "ARAMA", the quick task's document word
    static const QString kSaveQuestion;    ///< "Bu Call Bilgilerini Kaydetmek İstiyormusunuz ? "
    static const QString kAccountExists;   ///< "Bu İsimle ile Kayıtlı Carı Kart Var. …"
    static const QString kAccountCreated;  ///< " Carı Kartı Oluşturuldu "

    CallList(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& records();
    /// Writes a new entry of the values given by column (another module's
    /// card sent to the list), as they are, on the caller's transaction; a
    /// name that is not a column of the list is left out. The new key.
    static qint64 addEntry(Database& db, Transaction& tr, const QStringList& columns, const QVariantHash& values);
    /// The list grid's columns, in order.
    [[nodiscard]] static const QStringList& gridColumns();
    // The offers of the entry's combos.
    [[nodiscard]] static QStringList lists();
    [[nodiscard]] static QStringList reasons();
    [[nodiscard]] static QStringList results();
    [[nodiscard]] static QStringList origins();
    [[nodiscard]] static QStringList customerTypes();
    [[nodiscard]] static QStringList sexes();
    [[nodiscard]] static QStringList ageGroups();
    [[nodiscard]] static QStringList professions();
    [[nodiscard]] static QStringList sectors();

    /// The opening list: the company's entries, newest first; under
    /// `KENDIKAYDINIGOR` only those the user calls.
    [[nodiscard]] columns::ListStatement list(bool ownOnly) const;
    /// The company's entries that meet the filter, in entry order.
    [[nodiscard]] columns::ListStatement filtered(const CallListFilter& filter) const;
    /// The company's entries of these numbers, in entry order.
    [[nodiscard]] columns::ListStatement selection(const QVariantList& keys) const;
    /// The calls of an entry, the latest first.
    [[nodiscard]] columns::ListStatement callsOf(qint64 entry) const;

    /// A new entry: made today, not yet called, on the first list, by the user.
    [[nodiscard]] columns::RecordValues newEntry(const QDate& today = QDate::currentDate()) const;
    /// Writes the entry (key 0: a new one, which needs work telephone 1
    /// and the firm name); the key.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues entry);
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// "Görüşüldü": the entry's result set to "GÖRÜŞÜLDÜ".
    [[nodiscard]] shell::RecordOutcome markTalked(qint64 key);
    /// "Kayıtları Düzenle": each entry made today in the company, with the
    /// first list and "GÖRÜŞÜLMEDİ" where those are empty; how many.
    qint64 completeAll(const QList<qint64>& keys, const QDate& today = QDate::currentDate());

    /// "İş Emri Oluştur": a waiting service job of the work programme for
    /// the staff member, about the entry; its key.
    qint64 addWorkOrder(const columns::RecordValues& entry, const QString& staffCode, const QString& staffName,
                        const QDateTime& now = QDateTime::currentDateTime());
    /// "Cari Kart Oluştur": an account card of the company made from the
    /// entry (code "S" + its key), unless a card of the firm's name exists;
    /// a value longer than the card's column is refused, never cut.
    [[nodiscard]] shell::RecordOutcome createAccount(const columns::RecordValues& entry,
                                                     const QDate& today = QDate::currentDate());
    /// "Veri Al": the import of entries from a workbook; each row is a new
    /// entry as "Yeni" makes it, with the work telephone and firm name required.
    [[nodiscard]] SheetImport importer() const;

    /// "Görev Oluştur": the quick task's inputs for the entry.
    [[nodiscard]] shell::TaskWindowRequest taskRequest(const columns::RecordValues& entry) const;
    /// The customer name the call log gets: person's name and firm name run
    /// together, the firm name alone without a person.
    [[nodiscard]] static QString customerName(const columns::RecordValues& entry);
    /// The account's values an entry takes, from a card's columns by name.
    static void takeAccount(columns::RecordValues& entry, const QHash<QString, QString>& card);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::messaging
