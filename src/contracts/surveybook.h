#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::contracts {

/// @brief Site surveys and offers (`KESIFBILGILERI`) of the current company:
/// the lists by progress, a new survey's values, the date stamps of its
/// flags, the save, the next free customer code, and the conversion of an
/// agreed survey into an account card and a contract. Every list is bound
/// and limited to the company; every write is one unit of work.
class SurveyBook {
public:
    static const QString kSaveQuestion;      ///< "Bu Keşif Bilgilerini Kaydetmek İstiyormusunuz ? "
    static const QString kNoName;            ///< "Müşteri Adı Boş Olamaz."
    static const QString kGone;              ///< the survey is no longer stored
    static const QString kConvertQuestion;   ///< "Bu Keşif-Teklif Bilgilerini Sözleşme Olarak Kaydetmek …"
    static const QString kNotAgreed;         ///< "Sözleşme Yapabilmeniz İçin Sözleşme Yapıldımı Hanesi E …"
    static const QString kNoContractNumber;  ///< "Sözleşme No Boş Olamaz"
    static const QString kNoContractDate;    ///< "Sözleşme Tarihi Boş Olamaz"
    static const QString kNeedsCard;         ///< "Sözleşme Yapabilmeniz İçin Bu Keşife Bir Carı Kart Acmalı …"
    static const QString kAskCard;           ///< "Şimdi Carı Kart Acmak İstiyormusunuz ? "
    static const QString kCodeTitle;         ///< "Bu Müşteriye Bir Carı Kod Tanımlayınız "
    static const QString kNoCode;            ///< "Mutlaka Bir Carı Kod Tanımlamalısınız."
    static const QString kCodeUsed;          ///< "Bu  Kod ile Kayıtlı Carı Kart Var. …"
    static const QString kCardMade;          ///< " Carı Kart Oluşturuldu "
    static const QString kConverted;         ///< "Keşif-Teklif Sözleşme Olarak Kaydedildi. …"
    static const QString kAlreadyConverted;  ///< a survey already turned into a contract
    static const QString kNewCodeQuestion;   ///< "Yeni Carı Kod Oluşturmak İstiyormusunuz ? "

    /// The status lists of the window, by progress.
    enum class Status {
        All,
        SurveyWaiting,    ///< "Keşif Bekleyenler": no visit yet
        SurveyMade,       ///< "Keşfe Gidilenler"
        OfferMissing,     ///< "Teklif Verilmeyenler"
        OfferMade,        ///< "Teklif Verilenler": visited and offered
        NotCalled,        ///< "Teklif İçin Aranmayanlar": no first call
        ContractMissing,  ///< "Sözleşme Yapmayanlar"
        ContractMade,     ///< "Sözleşme Yapanlar": visited, offered and agreed
    };

    SurveyBook(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The flags a double-click turns between "E" and "H".
    [[nodiscard]] static QStringList flagColumns();

    /// The company's surveys of a status list; the status lists in the order of the request date.
    [[nodiscard]] columns::ListStatement list(Status status = Status::All) const;
    [[nodiscard]] qint64 nextKey() const;
    /// A new survey: today's request, every flag "H", every room "0".
    [[nodiscard]] columns::RecordValues newSurvey(qint64 key, const QDate& today = QDate::currentDate()) const;
    /// A flag that becomes "E" stamps its date (and the offer its number);
    /// one that merely stays "E" leaves a date corrected by hand. `before` is what the flag read.
    static void stampFlag(columns::RecordValues& row, const QString& flagColumn, const QString& before,
                          const QDate& today);
    /// Stores the survey; a new one needs a customer name.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues row, bool isNew);

    /// The next customer code made of `base`: the base followed by one more
    /// than the company's cards whose code contains it, and further on while
    /// that code is taken. Empty for an empty base.
    [[nodiscard]] QString nextCustomerCode(const QString& base) const;
    /// True when the company has an account card of the code.
    [[nodiscard]] bool cardExists(const QString& code) const;

    /// Why the survey cannot become a contract, with the field to focus; done when it may.
    [[nodiscard]] shell::RecordOutcome checkConversion(const columns::RecordValues& survey) const;
    /// Turns the stored survey into a contract in one unit of work: the
    /// account card of `newCardCode` first when the survey has no customer
    /// code, the contract with the survey's values, its price charged to the
    /// customer when `post` is set, and the survey marked with the contract.
    /// A survey already converted or a contract number in use is refused.
    [[nodiscard]] shell::RecordOutcome convert(qint64 surveyKey, bool post, const QString& newCardCode = {},
                                               const QDateTime& now = QDateTime::currentDateTime());

    /// The contract's address made of the survey's: quarter, avenue, street,
    /// door and flat, district and province.
    [[nodiscard]] static QString contractAddress(const columns::RecordValues& survey);
    /// The account card's address: quarter, avenue, street, door and flat.
    [[nodiscard]] static QString cardAddress(const columns::RecordValues& survey);

private:
    [[nodiscard]] std::optional<columns::RecordValues> stored(qint64 key) const;

    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::contracts
