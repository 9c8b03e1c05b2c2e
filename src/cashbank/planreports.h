#pragma once

#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor::cashbank {

/// The filters of the payment plans' report tab ("Raporlar"); an empty
/// field adds nothing.
struct PlanReportCriteria {
    QDate islemtarihi1, islemtarihi2;
    QDate vadetarihi1, vadetarihi2;
    QDate degistirmetarihi1, degistirmetarihi2;
    QString evrakturu, sonuc, onaydurumu, islemsekli, islemturu, parabirimi;
    QString carikod1, carikod2;
    QString bankakodu;
    QString aciklama;
    bool aciklamaContains = false;  ///< "İçindeki Kelime İle Ara"
    QString ozelkod;
    QString evrakno1, evrakno2;
    std::optional<double> borc1, borc2, alacak1, alacak2;
    QString kullanici;
    bool incompleteOnly = false;  ///< "Tamamlanmamışlar  Getir"
    QString order;                ///< a column of orderColumns(); anything else: no order
};

/// @brief The lists of the payment-plan window beyond its own: the report
/// tab's listing, the rows of one kind for the kind tabs and the selected
/// rows. Every value is bound; the order column comes from a fixed list.
class PlanReports {
public:
    static const QString kNoOrder;  ///< "SIRALAMA SEÇ"

    /// The columns "SIRALAMA SEÇ" offers.
    [[nodiscard]] static const QStringList& orderColumns();
    /// The report layouts "Rapor Seçiniz" offers ("odemeplaniraporu1.frf" …).
    [[nodiscard]] static QStringList layouts();

    /// "Listele" of the report tab: the company's rows of the filters.
    [[nodiscard]] static columns::ListStatement report(const QString& company, const PlanReportCriteria& c);
    /// A kind tab ("S", "Ç", "B", "K"): the company's rows of that kind with
    /// the report tab's date ranges, result, approval and way of entry, by due date.
    [[nodiscard]] static columns::ListStatement ofKind(const QString& company, const QString& kind,
                                                       const PlanReportCriteria& c);
    /// "Secilenleri Getir": the company's rows with these keys; none without a key.
    [[nodiscard]] static std::optional<columns::ListStatement> selected(const QString& company,
                                                                        const QList<qint64>& keys);
};

}  // namespace nor::cashbank
