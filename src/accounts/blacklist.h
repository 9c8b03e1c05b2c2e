#pragma once

#include "logincontext.h"
#include "postingrow.h"
#include "statementprints.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// The words of the black list `KARALISTE`, compared exactly as stored.
namespace blacklist {
// Operation groups (`MODULADI`).
inline const QString kSenet = QStringLiteral("SENET");
inline const QString kCek = QStringLiteral("ÇEK");
inline const QString kFatura = QStringLiteral("FATURA");
inline const QString kKasa = QStringLiteral("KASA");
inline const QString kBanka = QStringLiteral("BANKA");
inline const QString kSiparis = QStringLiteral("SİPARİŞ");
// List kinds (`LISTETURU`): descriptive only.
inline const QString kKaraListe = QStringLiteral("KARA LİSTE");
inline const QString kKirmiziListe = QStringLiteral("KIRMIZI LİSTE");
inline const QString kGriListe = QStringLiteral("GRİ LİSTE");
// Operation words (`ISLEMTURU`). The warning words have two blanks before "İŞLEM".
inline const QString kSenetGirisineIzinVerme = QStringLiteral("SENET GİRİŞİNE İZİN VERME");
inline const QString kSenetKismiOdemeAlma = QStringLiteral("SENET KISMI ÖDEME ALMA");
inline const QString kTutardanBuyukSenetAlma = QStringLiteral("TUTARDAN BÜYÜK SENET ALMA");
inline const QString kSenetteUyar = QStringLiteral("SENETTE UYAR  İŞLEM YAP");
inline const QString kCekGirisineIzinVerme = QStringLiteral("ÇEK GİRİŞİNE İZİN VERME");
inline const QString kTutardanBuyukCekAlma = QStringLiteral("TUTARDAN BÜYÜK ÇEK ALMA");
inline const QString kCekteUyar = QStringLiteral("ÇEKTE UYAR  İŞLEM YAP");
inline const QString kFaturaliSatisYapma = QStringLiteral("FATURALI SATIŞ YAPMA");
inline const QString kAcikFaturaliSatisYapma = QStringLiteral("ACIK FATURALI SATIŞ YAPMA");
inline const QString kTutardanBuyukSatisYapma = QStringLiteral("TUTARDAN BÜYÜK SATIŞ YAPMA");
inline const QString kIadeFaturasiAlma = QStringLiteral("İADE FATURASI ALMA");
inline const QString kFaturaliAlimYapma = QStringLiteral("FATURALI ALIM YAPMA");
inline const QString kFaturadaUyar = QStringLiteral("FATURADA UYAR  İŞLEM YAP");
inline const QString kSiparisAlma = QStringLiteral("SİPARİŞ ALMA");
inline const QString kTutardanBuyukSiparisAlma = QStringLiteral("TUTARDAN BÜYÜK SİPARİŞ ALMA");
inline const QString kIslemYok = QStringLiteral("İŞLEM YOK");

/// The warning every warning word gives.
inline const QString kWarning = QStringLiteral("DİKKAT ... BU CARI KARA LİSTEDE.");
/// The only check of the black-list window's save.
inline const QString kModuleRequired = QStringLiteral("Modül Adı Boş Olamaz.");
inline const QString kSaved = QStringLiteral("Bu Cari Kara Listeye Kaydedildi.");
}  // namespace blacklist

/// What a saving window is told: go on, go on with a warning, or stop.
struct BlackListVerdict {
    enum class Effect { Allow, Warn, Refuse };
    Effect effect = Effect::Allow;
    QString message;  ///< the refusal or the warning, empty when allowed

    [[nodiscard]] bool refused() const { return effect == Effect::Refuse; }
    [[nodiscard]] bool warned() const { return effect == Effect::Warn; }
};

/// The kind of invoice a saving invoice window is about to create.
enum class InvoiceOperation { Sale, SaleReturn, Purchase, Other };

/// A row of the window's entry panel, as the window reads its controls.
struct BlackListEntry {
    QString carikod;
    QString cariunvan;
    QString moduladi;
    QString girisnedeni;
    QString listeturu;
    QString islemturu;
    QDateTime islemtarihi;
    double islemtutari = 0.0;
    QString kullanici;
    QString aciklama;
};

/// @brief The black list: per account and company, operations the document
/// windows refuse or warn about when they save. A rule holds when a row
/// with the account's code, the company, the operation group and the word
/// exists (exact text on all four); a word stored under a group it does not
/// belong to, the groups "KASA" and "BANKA", the list kind and "İŞLEM YOK"
/// have no effect. Each check reads the account's rows of the group once and
/// decides in a fixed order: outright refusals first, then the amount limit
/// (the first row of that word, by key), then the warning.
class BlackList {
public:
    BlackList(Database& db, Transaction& tr);

    /// A new invoice of the account: a sale refused by "FATURALI SATIŞ
    /// YAPMA", on open account ("Acık") by "ACIK FATURALI SATIŞ YAPMA", above
    /// the limit of "TUTARDAN BÜYÜK SATIŞ YAPMA"; a sales return by "İADE
    /// FATURASI ALMA"; a purchase by "FATURALI ALIM YAPMA"; any invoice warned
    /// by "FATURADA UYAR  İŞLEM YAP".
    [[nodiscard]] BlackListVerdict checkInvoice(const AccountRef& account, InvoiceOperation operation, bool openAccount,
                                                double total);
    /// A new promissory note of the account, of this amount.
    [[nodiscard]] BlackListVerdict checkNote(const AccountRef& account, double amount);
    /// A partial payment on a note of the account.
    [[nodiscard]] BlackListVerdict checkNotePartialPayment(const AccountRef& account);
    /// A new cheque of the account, of this amount.
    [[nodiscard]] BlackListVerdict checkCheque(const AccountRef& account, double amount);
    /// A new order of the account with this total.
    [[nodiscard]] BlackListVerdict checkOrder(const AccountRef& account, double total);
    /// A sales quotation of the account: only the amount limit of the orders holds.
    [[nodiscard]] BlackListVerdict checkQuotation(const AccountRef& account, double total);

    /// The words the window offers for a group (every word for an empty group).
    [[nodiscard]] static QStringList wordsOf(const QString& group);
    [[nodiscard]] static QStringList groups();
    [[nodiscard]] static QStringList listKinds();

    /// Which rows the window lists.
    enum class Listing {
        Company,  ///< at show: the company's rows by title and group
        All,      ///< "Tümünü Listele": the company's rows, no order
        Account   ///< "Bu Cari Karta Ait Tüm Kayıtları Getir"
    };
    /// Sets the window's dataset to the listing (bound company and code) and
    /// the table it writes; returns the statement (for the report).
    static StatementList prepareList(Dataset& dataset, Listing listing, const QString& company,
                                     const QString& carikod = {});
    /// Defaults of a new row, after the frame's common set: today, "İŞLEM
    /// YOK", "KARA LİSTE", limit 0, the user's full name; no change date.
    static void newRowDefaults(Dataset& dataset, const shell::LoginContext& ctx);
    /// The panel's row as the window shows it.
    [[nodiscard]] static BlackListEntry entryOf(const Dataset& dataset);
    /// Writes the panel's row into the dataset's current row (inserting or editing).
    static void write(Dataset& dataset, const BlackListEntry& entry);
    /// The save check: an empty group.
    [[nodiscard]] static std::optional<QString> problem(const BlackListEntry& entry);

    /// "UYARI ... BU CARI KARA LİSTEDE... " + what is refused.
    [[nodiscard]] static QString refusal(const QString& what);
    /// The limit as the row's amount field shows it ("1.000,00", "1.500,50").
    [[nodiscard]] static QString limitText(double limit);

    /// One row of the account's group as the checks read it.
    struct Rule {
        QString word;
        double limit = 0.0;
    };

private:
    [[nodiscard]] QList<Rule> rules(const AccountRef& account, const QString& group);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::accounts
