#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::translation {

/// The translator's account and work figures, as the card keeps them and
/// the status bar shows them.
struct TranslatorFigures {
    QStringList panels;  ///< "C.Kodu: …", "T.Borc: …", "T.Alacak: …", "Bakiye: …", the side word, "K.Sayısı: …"
    double borc = 0.0;
    double alacak = 0.0;
    double bakiye = 0.0;  ///< signed, debit above zero
    QString side;         ///< "B", "A" or "S"
    qint64 jobs = 0;      ///< the translator's jobs
    double characters = 0.0;
    std::optional<double> performance;  ///< the jobs' mean score; none without a job
    QString refusal;                    ///< why the figures were not written on the card (rights); empty: written
};

/// @brief The translators' cards (`TERCUMANLAR`): the list, a new card's
/// values, the save with its checks and the translator's own account card,
/// the removal, the languages the card knows, and the account and work
/// figures cached on the card. Values bound; the password column `SIFRE`
/// is neither read, listed nor written.
class TranslatorCards {
public:
    static const QString kNoNumber;       ///< "Tercuman NO Boş Olamaz.Lütfen Tercuman NO Giriniz"
    static const QString kNoName;         ///< "Tercüman Adı Boş Olamaz.Lütfen Tercüman Adı Giriniz"
    static const QString kNumberUsed;     ///< "Bu  Kod ile Kayıtlı Kart Var. …"
    static const QString kAccountOther;   ///< the account code belongs to a card that is no translator's
    static const QString kNumberTooLong;  ///< the number does not fit the account card's code (%1: its width)
    static const QString kSaved;          ///< "TERCÜMAN KART BAŞARIYLA KAYDEDİLDİ."
    static const QString kAccountKind;    ///< "TERCÜMAN", the account card's `KAYITTURU`
    static const QString kNotesKind;      ///< "TERCUMAN", the notes' and files' kind
    static const QString kCopied;         ///< the message after "Cari Kartı Kopyala"

    TranslatorCards(Database& db, shell::LoginContext ctx, shell::Rights rights);

    /// Every column but the password, by column name.
    [[nodiscard]] static const columns::TableRecords& records();
    /// The 48 languages of the language boxes, in their order.
    [[nodiscard]] static const QStringList& languages();

    /// The company's cards, newest first; the password is not selected.
    [[nodiscard]] columns::ListStatement list() const;
    /// The translator's jobs by receipt date ("Yaptığı Tercümeleri").
    [[nodiscard]] columns::ListStatement jobsOf(const QString& number) const;
    /// The stored card of the key in the company.
    [[nodiscard]] std::optional<columns::RecordValues> card(qint64 key) const;
    [[nodiscard]] qint64 nextKey() const;
    /// The key (`FIRMA_KODU`) of the company's account card of a code; none without one.
    [[nodiscard]] std::optional<qint64> accountKey(const QString& code) const;
    /// A new card under `key`: its number the key, today, the company, "TÜRKİYE", "TL".
    [[nodiscard]] columns::RecordValues newCard(qint64 key, const QDate& today = QDate::currentDate()) const;
    /// A copy of a card under a new key, dated today; its number must be changed before it saves.
    [[nodiscard]] static columns::RecordValues copyOf(const columns::RecordValues& source, qint64 key,
                                                      const QDate& today = QDate::currentDate());
    /// `BILDIGITUMDILLER` from the mother tongue and the three known languages, each once.
    [[nodiscard]] static QString knownLanguages(const columns::RecordValues& card);
    /// The card's fee for a language: the fee of the known language of that name; none when it knows none.
    [[nodiscard]] static std::optional<double> feeFor(const columns::RecordValues& card, const QString& language);

    /// Saves the card: number and name filled, the number free in the
    /// company for a new card; the languages rebuilt. With `openAccount` a
    /// new card gets its own account card under its number, or is linked to
    /// the translator's account card of that code when one exists; a code
    /// held by another kind of card is refused. Card and account card are
    /// one unit of work.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues card, bool isNew, bool openAccount,
                                            const QDate& today = QDate::currentDate());
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

    /// "Bakiyesini Güncelle": sums the translator's account rows in the
    /// card's currency and its jobs, and writes the figures on the card.
    [[nodiscard]] TranslatorFigures refreshFigures(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::translation
