#pragma once

#include "layoutprint.h"

#include <QString>

#include <memory>
#include <vector>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// "Tercümeden Fatura Bas": the invoice form of a translation job.
inline const QString kTranslationInvoiceLayout = QStringLiteral("tercumefatura1.frf");
/// "Sipariş Formu Yazdır": the job's order form.
inline const QString kTranslationOrderLayout = QStringLiteral("tercume1.frf");
/// The kind of a translation job's notes and files.
inline const QString kTranslationNotes = QStringLiteral("Tercume");

/// A prepared translation form: the layout and the rows it reads, which it owns.
struct TranslationPrint : shell::LayoutPrint {
    TranslationPrint();
    ~TranslationPrint() override;
    std::vector<std::unique_ptr<Dataset>> datasets;
};

/// @brief One translation job on a form: the job ("frDBDataSet1"), its
/// customer's account card ("qry_firmalar"), its notes ("qry_aciklamalar")
/// and the seller ("qry_sirket"), on `layoutFile` (the current folder, then the
/// program folder), the total in words in the object "Memo24" where the
/// layout has one. None when the company has no such job. Throws
/// ReportError or DbError.
std::unique_ptr<TranslationPrint> translationForm(Database& db, Transaction& tr, const QString& company,
                                                  const QString& programFolder, const QString& layoutFile, qint64 key);

}  // namespace nor::translation
