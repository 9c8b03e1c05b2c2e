/*
 * Prepares the print of one survey by loading a layout and attaching open query results to it
 * under fixed names. A count query first settles whether the company has the survey, so a missing
 * one yields null before any layout is loaded. The same two bound values, key and company, then
 * serve each query. The references to the database and the transaction are kept, not owned, so
 * both must outlive this object.
 */
#include "surveyprints.h"

#include "database.h"
#include "dataset.h"
#include "query.h"
#include "transaction.h"

namespace nor::contracts {

const QString SurveyPrints::kSurveySheet = QStringLiteral("kesif1.frf");
const QString SurveyPrints::kOffer = QStringLiteral("teklif2.frf");
const QString SurveyPrints::kGone = QStringLiteral("Keşif Bulunamadı");

// Defined here, where `Dataset` is a complete type; the header only forward-declares it, and the
// vector of `unique_ptr` needs the full type to delete its elements.
SurveyPrint::SurveyPrint() = default;
SurveyPrint::~SurveyPrint() = default;

SurveyPrints::SurveyPrints(Database& db, Transaction& tr, QString company, QString programFolder)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_programFolder(std::move(programFolder))
{}

std::unique_ptr<SurveyPrint> SurveyPrints::open(const QString& layoutFile, qint64 surveyKey)
{
    const QVariantHash byKey{{QStringLiteral("k"), surveyKey}, {QStringLiteral("s"), m_company}};
    if (Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from KESIFBILGILERI where KAYITNO = :k and SIRKETKODU = :s"),
                      byKey)
            .toLongLong() == 0)
        return nullptr;
    auto print = std::make_unique<SurveyPrint>();
    print->report.load(shell::layoutPath(m_programFolder, layoutFile));
    const auto open = [&](const QString& sql, const QString& alias) {
        auto rows = std::make_unique<Dataset>(m_db, m_tr);
        rows->setSql(sql);
        rows->setParams(byKey);
        rows->open();
        // The report is given the dataset itself, so `print` must keep it alive. Moving the
        // pointer into the vector on the next line leaves the dataset at the same address.
        print->report.setDataset(alias, *rows);
        print->datasets.push_back(std::move(rows));
    };
    open(QStringLiteral("select * from KESIFBILGILERI where KAYITNO = :k and SIRKETKODU = :s"), shell::kListAlias);
    if (layoutFile == kSurveySheet)
        open(QStringLiteral("select first 1 c.* from SOZLESME c join KESIFBILGILERI k on c.SOZLESMENO = k.SOZLESMENO "
                            "and c.SIRKETKODU = k.SIRKETKODU where k.KAYITNO = :k and k.SIRKETKODU = :s order by "
                            "c.KAYITNO"),
             QStringLiteral("qry_sozlesme"));
    open(QStringLiteral("select first 1 f.* from FIRMALAR f join KESIFBILGILERI k on f.CARIKOD = k.MUTERINO and "
                        "f.SIRKETKODU = k.SIRKETKODU where k.KAYITNO = :k and k.SIRKETKODU = :s order by f.FIRMA_KODU"),
         QStringLiteral("qry_firmalar"));
    return print;
}

}  // namespace nor::contracts
