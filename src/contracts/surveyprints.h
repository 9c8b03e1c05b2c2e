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

namespace nor::contracts {

/// A prepared survey print: the layout and the rows it reads, which it owns.
struct SurveyPrint : shell::LayoutPrint {
    SurveyPrint();
    ~SurveyPrint() override;
    std::vector<std::unique_ptr<Dataset>> datasets;
};

/// @brief The prints of one survey: the survey sheet ("Keşif", "Keşif Formu
/// Bas") and the offer ("Teklif"). The survey alone is the main rows
/// ("frDBDataSet1"), the customer's account card "qry_firmalar"; the survey
/// sheet also reads the contract of the survey's contract number
/// ("qry_sozlesme"). Every row is the current company's, bound.
class SurveyPrints {
public:
    static const QString kSurveySheet;  ///< "kesif1.frf"
    static const QString kOffer;        ///< "teklif2.frf"
    static const QString kGone;         ///< the survey is no longer stored

    SurveyPrints(Database& db, Transaction& tr, QString company, QString programFolder);

    /// The layout over the survey of the key; none when the company has no
    /// such survey. Throws ReportError or DbError.
    [[nodiscard]] std::unique_ptr<SurveyPrint> open(const QString& layoutFile, qint64 surveyKey);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QString m_programFolder;
};

}  // namespace nor::contracts
