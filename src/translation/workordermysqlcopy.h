#pragma once

#include "tablerecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <memory>
#include <optional>

class QSqlError;

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// The MySQL server of `mysqlbilgisi.txt`: one value a line.
struct MysqlSettings {
    QString host;
    QString database;
    QString user;
    QString password;
    int port = 0;
};

/// @brief The table `isprogrami` on a MySQL server as the copy sees it.
/// The program's one is QtMysqlServer; tests give their own.
class WorkOrderMysqlServer {
public:
    virtual ~WorkOrderMysqlServer() = default;
    /// The columns the server's table has (upper case).
    [[nodiscard]] virtual QStringList columns() = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    /// Inserts one row of these column values; throws std::runtime_error with the server's message.
    virtual void insert(const QVariantHash& values) = 0;
    /// The company's rows, by operation date.
    [[nodiscard]] virtual QList<QVariantHash> rows(const QString& company) = 0;
    /// Deletes the rows of that work-order number; how many.
    virtual qint64 remove(const QVariant& key) = 0;
};

/// The server reached through Qt's MySQL driver, Turkish text as Latin-5 on
/// the server. Throws std::runtime_error when the connection fails.
class QtMysqlServer : public WorkOrderMysqlServer {
public:
    explicit QtMysqlServer(const MysqlSettings& settings);
    ~QtMysqlServer() override;
    QStringList columns() override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void insert(const QVariantHash& values) override;
    QList<QVariantHash> rows(const QString& company) override;
    qint64 remove(const QVariant& key) override;

private:
    QString m_connection;
};

/// @brief The copy of work orders to the MySQL table `isprogrami`: the
/// settings file, the rows of a work-order list and their copy, all in one
/// unit of work on the server (a refused row leaves none of the copy there).
class WorkOrderMysqlCopy {
public:
    static const QString kSettingsFile;  ///< "mysqlbilgisi.txt"
    static const QString kDone;          ///< "Aktarma İşlemi Başarıyla Tamamlandı."

    /// What a refusal of the server or its driver means, in Turkish.
    [[nodiscard]] static QString errorText(const QSqlError& error);
    /// The settings of the program folder's file; none when there is no file.
    /// Throws std::runtime_error for a file of fewer than five lines or a port that is no number.
    [[nodiscard]] static std::optional<MysqlSettings> readSettings(const QString& programFolder);
    /// The work orders of one key, or (`key` 0) every one of the company, by operation date.
    [[nodiscard]] static columns::ListStatement source(const QString& company, qint64 key);
    /// Copies every row of the statement, each with the columns the server's
    /// table also has (in the work-order table's order), in one unit of work on
    /// the server; how many. A failure rolls the server back and rethrows.
    static int copy(Database& db, Transaction& tr, const columns::ListStatement& rows, WorkOrderMysqlServer& server);
};

}  // namespace nor::translation
