#pragma once

#include "logincontext.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// @brief "Tüm Kayıtları Kilitle": every not yet locked record of the
/// current company in the main document and movement tables gets its lock
/// flag "E", in one unit of work.
class LockAll {
public:
    static const QString kQuestion;  ///< "Tüm Modüllerdeki Kayıtları KİLİTLEMEK İstiyor musunuz ? "
    static const QString kDone;      ///< "Tüm Kayıtlar Kilitlendi."
    static const QString kRefused;   ///< the refusal naming the modules without full rights

    /// One table the command locks and the module whose full rights it needs.
    struct Target {
        QString table;
        QString lockColumn;  ///< `KILIT`, or `KILITDURUMU` of the payment plans
        QString moduleKey;
    };
    [[nodiscard]] static const QList<Target>& targets();

    LockAll(Database& db, Transaction& tr, LoginContext ctx);

    /// The modules with records to lock whose `TAMYETKI` the user lacks;
    /// empty: he may lock all.
    [[nodiscard]] QStringList missingRights();
    /// Locks every table's rows of the company, all or none; returns the rows locked.
    qint64 run();

private:
    Database& m_db;
    Transaction& m_tr;
    LoginContext m_ctx;
};

}  // namespace nor::shell
