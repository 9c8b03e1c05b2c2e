#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rightsflags.h"

#include <QString>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// A listing of rights rows: one user in one company, optionally one module.
struct RightsListing {
    QString user;     ///< KULLANICI_KODU as text
    QString company;  ///< SIRKETKODU
    QString module;   ///< MODULADI; empty: every module
};

/// @brief The rights window's rules: a user's rights set in a company, single
/// rights rows, copying a user's rows to another company, and the module
/// list. Whoever writes rights rows needs `TAMYETKI` on the rights window's
/// own module, so nobody raises his own rights.
class RightsAdmin {
public:
    static const QString kModule;          ///< "moduller"
    static const QString kNoUser;          ///< "Kullanıcı Kodu Boş Olamaz.Lütfen Bir Kullanıcı Seciniz"
    static const QString kNoCompany;       ///< "Şirket Kodu Boş Olamaz.Lütfen Şirket Kodu Seciniz"
    static const QString kGranted;         ///< "İşlem Tamamlandı"
    static const QString kCopyQuestion;    ///< "Hakları Kopyalama İşlemi Yapmak İstiyormusunuz ? "
    static const QString kNothingToCopy;   ///< "Kopyalanacak Kayıt Yok "
    static const QString kNoTarget;        ///< "KOPYALANACAK ŞİRKET KODU BOŞ OLAMAZ "
    static const QString kCopied;          ///< "İşlem Tamam"
    static const QString kDeleteQuestion;  ///< "Silmek istiyormusunuz ?"

    /// `by`: the signed-in user whose rights are checked.
    RightsAdmin(Database& db, Transaction& tr, const shell::LoginContext& by);

    /// True when the signed-in user may write rights rows.
    [[nodiscard]] bool mayGrant();

    /// Gives `user` a complete rights set with the filling in `company`.
    shell::RecordOutcome grant(const QString& user, const QString& company, const shell::RightsFilling& filling);

    /// The rights rows of a listing, with the user's name; `orderField` a
    /// column of `KULLANICILAR` (anything else: no order). Parameters from listParams().
    [[nodiscard]] static QString listSql(const RightsListing& listing, const QString& orderField = {});
    [[nodiscard]] static QVariantHash listParams(const RightsListing& listing);
    /// Why a listing cannot run (its field in `field`); ok when it can.
    [[nodiscard]] static shell::RecordOutcome checkListing(const RightsListing& listing);

    /// Copies the listed rows into the company `target`, replacing what the
    /// user had there: in every module, or only in the listed module when
    /// the listing names one. One unit of work.
    shell::RecordOutcome copy(const RightsListing& listing, const QString& target);

    /// Writes the flags of one rights row.
    shell::RecordOutcome saveRow(qint64 kayitNo, const QString& module, const shell::RightsFilling& flags);
    /// A row added by hand: the new-row defaults, for the listed user and company.
    shell::RecordOutcome addRow(const RightsListing& listing, const QString& module);
    shell::RecordOutcome removeRow(qint64 kayitNo);
    /// The flags of one rights row.
    [[nodiscard]] shell::RightsFilling flags(qint64 kayitNo);

    /// The module list; `orderField` a column of `MODULLER` (anything else: by record number).
    [[nodiscard]] static QString modulesSql(const QString& orderField = {});
    shell::RecordOutcome saveModule(qint64 kayitNo, const QString& menu, const QString& description);
    /// A module row typed in the window: its key comes with the spreadsheet import.
    shell::RecordOutcome addModule(const QString& menu, const QString& description);
    shell::RecordOutcome removeModule(qint64 kayitNo);

private:
    Database& m_db;
    Transaction& m_tr;
    const shell::LoginContext& m_by;
};

}  // namespace nor::admin
