#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariantList>

namespace nor {
class Database;
}

namespace nor::messaging {

/// The list filters of the task form ("LİSTELE"); empty values filter nothing.
struct TaskFilter {
    QDate islemtarihi1, islemtarihi2;
    QDate kayittarihi1, kayittarihi2;
    QString sonuc, isturu, personeladi, durumu;
};

/// @brief The task form's rules over `GOREVLER`: the list (the user's own
/// tasks only under `KENDIKAYDINIGOR`), a new task's values, the checks of
/// a save (also of a save by "Değiştir"), who may change a task and which
/// part of it, the copy, the lock of every task, the import of an exported
/// sheet and the task's mail. Every write is one unit of work committed at
/// its end; values are bound, columns only from the fixed list.
class TaskBook {
public:
    static const QString kNotAuthorised;  ///< "Bu İşlem İçin Yetkili Değilsiniz"
    static const QString kRecordLocked;   ///< the refusal of "Değiştir" on a locked task
    static const QString kSaveFirst;      ///< "Önce İşlemi Kaydetmelisiniz ! "
    static const QString kCopied;         ///< "Kaydın Kopyası Oluşturuldu.…"
    static const QString kAllLocked;      ///< "Tüm Kayıtlar Kilitlendi."
    static const QString kImported;       ///< "Görevleri Excel den Veri Alma İşlemi Başarı ile Tamamlandı"

    TaskBook(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] const shell::Rights& rights() const { return m_rights; }

    /// The company's tasks, newest first, filtered.
    [[nodiscard]] columns::ListStatement list(const TaskFilter& filter = {}) const;
    /// "Yeni ": a new task's values; refused without `YENIKAYIT`.
    [[nodiscard]] shell::RecordOutcome mayStartNew() const;
    [[nodiscard]] columns::RecordValues newTask(const QDateTime& now = QDateTime::currentDateTime()) const;
    /// "Kaydet" (and the saving half of "Değiştir"): the right and the four
    /// checks, then the row written and committed. `task.key` 0: a new task.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues task,
                                            const QDateTime& now = QDateTime::currentDateTime());
    /// "Değiştir" on a stored task: empty when it may be opened for change.
    [[nodiscard]] QString mayChange(const columns::RecordValues& task) const;
    /// Without `TAMYETKI`, a task given by someone else to its staff member
    /// may only have its result changed ("Yapılan İş", "Durum", "Sonuc").
    [[nodiscard]] bool onlyResult(const columns::RecordValues& task) const;
    /// "Kopyasını Oluştur": every column but the key into a new task.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key);
    /// "  Sil  ": the task removed; a locked task only with `TAMYETKI`.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// "Tüm Kayıtları Kilitle": the company's open tasks locked; how many.
    qint64 lockAll();
    /// "Excelden Veri Al": rows 2 on of a sheet in the export's layout
    /// (column 1 the source's record number, columns 2 to 32 the table's
    /// columns from `SIRKETKODU` to `DEGISTIRMETARIHI`); a row already taken
    /// (same source number, change date and staff name) is skipped. All rows
    /// in one unit of work. Returns how many were taken.
    int import(const QList<QVariantList>& sheet, bool takeTasks, const QDateTime& now = QDateTime::currentDateTime());
    /// "Personele Mail Gönder": the subject and the body of the task's mail.
    [[nodiscard]] static QString mailSubject(const columns::RecordValues& task);
    [[nodiscard]] static QString mailBody(const columns::RecordValues& task);
    /// The stored task of a key in the current company.
    [[nodiscard]] std::optional<columns::RecordValues> read(qint64 key) const;

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::messaging
