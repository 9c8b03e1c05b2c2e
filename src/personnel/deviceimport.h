#pragma once

#include "attendancebook.h"
#include "database.h"
#include "logincontext.h"

#include <QString>

namespace nor {
class Transaction;
}

namespace nor::personnel {

/// What the import panel of the attendance window asks for.
struct DeviceImportOptions {
    QString database;             ///< the device's database file (a local file)
    QString table;                ///< "GIRCIK" or "PER_GIRISCIKIS"
    bool deleteImported = false;  ///< "Tüm Eski Aktarılmışları Sil"
    bool skipImported = true;     ///< "Aktarılmışları Tekrar Aktarma"
    ShiftRules shift;             ///< the shift box and "Fazla Mesai Yok"
};

/// What an import did.
struct DeviceImportOutcome {
    bool done = false;  ///< rows were looked at and the import committed
    int imported = 0;   ///< device rows (or events) taken in
    int skipped = 0;    ///< device rows taken in by an earlier import
    int deleted = 0;    ///< imported rows removed first
    QString message;    ///< what the user is told
};

/// @brief The import of an attendance device's own database into
/// `PERSONELTAKIP` of the current company, read through a second
/// connection: `GIRCIK` (dialect 1), one row a person's entry and exit of a
/// day, or `PER_GIRISCIKIS` (dialect 3), one row a card event, the events of
/// a person's day alternating entry and exit in time order.
///
/// Each written row remembers its source (`AKTARMAKAYNAGI`, the device
/// table) and the ids it came from: the entry's in `AKTARMASIRANO`, the exit
/// event's in `AKTARMACIKISNO`. Removing and skipping earlier imports act on
/// the current company's rows of the same source only. The whole import is
/// one unit of work: a row the import cannot read leaves nothing written.
class DeviceImport {
public:
    static const QString kGircik;    ///< "GIRCIK"
    static const QString kEvents;    ///< "PER_GIRISCIKIS"
    static const QString kQuestion;  ///< "Kayıtları Transfer Etmek İstiyormusunuz ? "
    static const QString kNothing;   ///< "Transfer Edilecek Kayıt Yok "
    static const QString kDone;      ///< "Aktarma İşlem Başarıyla Tamam"
    static const QString kNotLocal;  ///< a device database that is no local file

    /// `device` is how the device's database is signed on to (the program's
    /// own account from its settings: no password is built in); its dialect
    /// is set by the table.
    DeviceImport(Database& shared, Transaction& tr, shell::LoginContext login, ConnectParams device);

    /// Runs the import. A device database that cannot be opened or read is
    /// reported in the outcome's message; nothing is written then.
    DeviceImportOutcome run(const DeviceImportOptions& options);

private:
    Database& m_shared;
    Transaction& m_tr;
    shell::LoginContext m_login;
    ConnectParams m_device;
};

}  // namespace nor::personnel
