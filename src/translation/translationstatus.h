#pragma once

#include "rights.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// The translator chosen for a job: the card's columns by name and the fee
/// the user marked in the picker for this choice, if any.
struct ChosenTranslator {
    columns::RecordValues card;
    std::optional<double> markedFee;
};

/// @brief The work states of a translation job (`SONUC`, `MIZANPAJ`,
/// `TESLIM`, `MODEMESIYAPILDIMI`, `DURUM`): the status commands with their
/// rights, the automatic close, the translator taken into a job, the lock
/// of every job and the customer's "job done" message. The commands change
/// the job as the window holds it; the window saves it with its postings.
class TranslationStatus {
public:
    enum class Action {
        Completed,  ///< "Tercüme Tamamlandı"
        LaidOut,    ///< "Sayfa Düzenlemesi Yapıldı"
        Delivered,  ///< "Teslim Edildi"
        Paid,       ///< "Ödemesi Alındı"
        Closed,     ///< "İş Durumunu Kapat"
    };
    static const QString kNoRight;    ///< "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)"
    static const QString kAllLocked;  ///< "Tüm Kayıtlar Kilitlendi."

    /// The refusal of an action to a user; none when allowed.
    [[nodiscard]] static std::optional<QString> refusal(Action action, const shell::Rights& rights);
    /// Sets the action's columns; `fullName` names who laid out or delivered.
    static void apply(Action action, columns::RecordValues& job, const QString& fullName, const QDateTime& now);
    /// True when the job is done, laid out, delivered and paid and the user
    /// may close it: it then closes itself when one of those boxes is left.
    [[nodiscard]] static bool closesItself(const columns::RecordValues& job, const shell::Rights& rights);
    /// "İşi Tercümana Ver" and "Tercüman Kart Arama": the translator's name,
    /// account, telephones, e-mail, currency letter and fee for the job's
    /// target language (the fee the user marked, else the card's fee of that
    /// language, else 0); a waiting job goes to the translator.
    static void takeTranslator(columns::RecordValues& job, const ChosenTranslator& chosen);
    /// "Tüm İşleri Kilitle": every job of the company not yet locked; the count locked.
    static qint64 lockAll(Database& db, Transaction& tr, const QString& company);
    /// The customer's SMS that the job is done.
    [[nodiscard]] static QString doneMessage(const columns::RecordValues& job, const QString& customerTitle);
};

}  // namespace nor::translation
