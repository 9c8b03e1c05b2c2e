#pragma once

#include "logincontext.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// The fields of the quick account entry, as typed.
struct QuickAccount {
    QString kayitturu = QStringLiteral("CARI KART");  ///< `KAYITTURU`
    QString carikod;                                  ///< `CARIKOD`
    QString unvan;                                    ///< `FIRMA_ADI`
    QString tel1;                                     ///< `TEL1`
    QString ceptel;                                   ///< `CEP_TEL`
    QString adres;                                    ///< `ADRES`, line breaks included
    QString ilce;                                     ///< `ILCE`
    QString il;                                       ///< `IL`
    QString vdairesi;                                 ///< `V_DAIRESI`
    QString vno;                                      ///< `V_NO`
    QString yetkili1;                                 ///< `YETKILI1`
    QString ilgili;                                   ///< `ILGILI` (sales representative)
};

/// @brief The rules of the quick account entry `Tfrm_insertsqlcari`: a new
/// `FIRMALAR` row from a handful of fields, after the account card's save
/// checks, in one unit of work.
class QuickEntry {
public:
    /// A refused save: the message and the field that takes the focus.
    struct Problem {
        QString message;
        QString field;  ///< "kayitturu", "carikod" or "unvan"
    };
    struct Result {
        qint64 firmaKodu = 0;     ///< key of the new card; 0 when refused
        QString carikod;          ///< the new card's code as stored
        QList<Problem> problems;  ///< every reason for a refusal, in the card's order
        [[nodiscard]] bool saved() const { return problems.isEmpty() && firmaKodu != 0; }
        /// The refusal as one message, a line per problem.
        [[nodiscard]] QString message() const;
    };

    static const QString kKindEmpty;   ///< "Kayıt Türü Boş Olamaz.Lütfen Kayıt Türü Giriniz"
    static const QString kCodeEmpty;   ///< "Carı Kod Boş Olamaz.Lütfen Carı Kod Giriniz"
    static const QString kTitleEmpty;  ///< "Carı Ünvan Boş Olamaz.Lütfen Carı Ünvan Giriniz"
    static const QString kCodeUsed;    ///< "Bu  Kod ile Kayıtlı Carı Kart Var. Yeni Cari Kod …"

    QuickEntry(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// The card's save checks: kind, code and title not empty, and no card
    /// of the company with the code (as it would be stored).
    [[nodiscard]] QList<Problem> check(const QuickAccount& account);

    /// Checks, then writes the card with a key from `AUTOINCFIRMALAR`,
    /// registered `today` by the current user, in one unit of work. A
    /// database error propagates and leaves no row.
    Result save(const QuickAccount& account, const QDate& today);

    /// The highest code of the company that contains the typed text (the
    /// hint beside the code box); empty when there is none.
    [[nodiscard]] QString lastCodeLike(const QString& typed);

    /// Provinces in licence-plate order, for the "IL" box.
    [[nodiscard]] static const QStringList& provinces();

    /// One province's districts, for the "İlçe" box.
    struct ProvinceDistricts {
        QString province;
        QStringList districts;
    };
    /// The districts of each province in the province list's order (those
    /// of Kilis last), each province's central district as "MERKEZ".
    [[nodiscard]] static const QList<ProvinceDistricts>& districtsByProvince();
    /// Every district, grouped by province as above.
    [[nodiscard]] static QStringList districts();

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
};

}  // namespace nor::accounts
