#pragma once

#include "logincontext.h"
#include "movementreports.h"
#include "rights.h"
#include "statementprints.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// The filter panel of the account reports window, as typed. An empty text
/// or an invalid (empty) date adds nothing; a text of blanks compares with
/// the empty text.
struct AccountReportCriteria {
    QString kayitturu, telAlanKodu, caridurumu, firmaAdi, yetkili1, musteritipi;
    QString carikod1, carikod2;
    QString ozelkod1, ozelkod2, ozelkod3;
    QString il, ilce, ulke, ilgili, unvan;  ///< unvan: `FIRMA_ADI2`
    QDate kayitTarihi1, kayitTarihi2;
    QString kreditutari, iskontoorani, kdvorani;  ///< numbers as typed
    QString sektor;
    QDate evlilik1, evlilik2, vade1, vade2;
    bool mailli = false, faxli = false, webli = false, adresli = false, cepli = false, odenmemisEvrakli = false;
    QString durum;
    bool sifirdanFarkli = false;
    QString bakiye1, bakiye2, borc1, borc2, alacak1, alacak2;  ///< numbers as typed
    QString firmaKodu1, firmaKodu2;
    QString hesapparabirimi, fkapaliacik, vergidairesi, banka;
    QString adres;
    bool adresContains = false;  ///< "İçindeki Kelime İle Ara"
    QString notu;                ///< always a containment search
    QDate dogum1, dogum2, mutabakat1, mutabakat2, sonFatura1, sonFatura2, sonOdeme1, sonOdeme2;
    bool dogumBugun = false, evlilikBugun = false;
    QString gun1, ay1, gun2, ay2;  ///< the day/month row; FormShow puts today's day and month
    bool borcIslememis = false, alacakIslememis = false;
    /// "Fatura Tarihi Aralığında İşlem Görünmemiş Cariler": the last invoice
    /// date lies outside the "Fatura T." range or is empty.
    bool faturaAraligiDisinda = false;
    QString index;  ///< `cmb_index1`: one of indexColumns(), or empty
};

/// The totals panel: sums of the cached figures of the listed cards.
struct AccountReportTotals {
    double borc = 0.0;
    double alacak = 0.0;
    double bakiye = 0.0;                       ///< sum of the cards' `BAKIYE`
    QString borcText, alacakText, bakiyeText;  ///< "#,###.00" ("0" for zero), the balance without sign
    QString sideWord;                          ///< "Borc", "Alacak" or "Sıfır"
};

/// @brief The rules of the account reports window `Tfrm_rehberrapor`: the
/// list of the company's cards by some sixty criteria (every value bound,
/// the order column from a fixed list), its totals, the movement pane of the
/// current card and the gate of the ledger.
class AccountReports {
public:
    AccountReports(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// `listele`: the list statement of the criteria; the condition is kept
    /// for the totals. Throws CriteriaError for a number that is no number.
    StatementList listele(const AccountReportCriteria& criteria);
    [[nodiscard]] const StatementList& list() const { return m_list; }
    /// `alttoplamlar`: sums of the last condition, without the client filter.
    [[nodiscard]] AccountReportTotals alttoplamlar();

    /// "İndexe Göre Grup Raporu": the cards of the last listing grouped by
    /// one of indexColumns() (`ACIKLAMA` the group's value, `ADET`,
    /// `TALACAK`, `TBORC`, `TBAKIYE`); none for any other column.
    [[nodiscard]] std::optional<StatementList> groupReport(const QString& index) const;

    /// The movement pane of a card: its ledger rows in the company.
    [[nodiscard]] StatementList movements(const QString& carikod) const;
    /// The cards with these keys ("Secilen Carileri Getir" by key,
    /// "Secilenleri Getir" by title); none when nothing is selected.
    [[nodiscard]] std::optional<StatementList> reselect(const QList<qint64>& keys, bool byTitle) const;

    /// Whether a double-click opens the ledger: `OZELYETKI1` for every card
    /// but staff, `OZELYETKI1` and `OZELYETKI2` for staff ("PERSONEL").
    [[nodiscard]] static bool mayOpenLedger(const shell::Rights& rights, const QString& kayitturu);
    /// The 42 columns of the order box.
    [[nodiscard]] static const QStringList& indexColumns();
    /// A pick list: the file's lines when it exists in the folder, else the built-in items.
    [[nodiscard]] static QStringList pickList(const QString& programFolder, const QString& file,
                                              const QStringList& builtIn);
    /// The built-in province list: "İSTANBUL" first, the others in order, and a blank item.
    [[nodiscard]] static QStringList provinces();

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    QString m_condition;
    QVariantHash m_params;
    StatementList m_list;
};

}  // namespace nor::accounts
