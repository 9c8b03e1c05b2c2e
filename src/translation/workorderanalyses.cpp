/*
 * Turns a chosen analysis into one grouped query over the company's work orders, plus the caption
 * it is shown under. Nothing is run here: the caller gets the SQL text with its bound values. The
 * plain summaries give counts and sums per group, split by result; the two waiting lists instead
 * join names into one text per technician and bind one more value.
 */
#include "workorderanalyses.h"

namespace nor::translation {

QString WorkOrderAnalyses::caption(WorkOrderAnalysis analysis)
{
    switch (analysis) {
        case WorkOrderAnalysis::Customer:
            return QStringLiteral("Müşteriye Göre");
        case WorkOrderAnalysis::Result:
            return QStringLiteral("Sonuca Göre");
        case WorkOrderAnalysis::Technician:
            return QStringLiteral("Personele Göre");
        case WorkOrderAnalysis::Product:
            return QStringLiteral("Ürüne Göre");
        case WorkOrderAnalysis::Month:
            return QStringLiteral("Aylara Göre");
        case WorkOrderAnalysis::Week:
            return QStringLiteral("Haftalara Göre");
        case WorkOrderAnalysis::Day:
            return QStringLiteral("Günlere Göre");
        case WorkOrderAnalysis::WaitingCustomers:
            return QStringLiteral("Personele Göre Bekleyen Müşteriler");
        case WorkOrderAnalysis::WaitingProducts:
            return QStringLiteral("Personele Göre Bekleyen Ürünler");
    }
    return {};
}

// Also decides in statement whether :done is bound, so it must name exactly the analyses whose SQL
// contains that parameter.
bool WorkOrderAnalyses::joinsTexts(WorkOrderAnalysis analysis)
{
    return analysis == WorkOrderAnalysis::WaitingCustomers || analysis == WorkOrderAnalysis::WaitingProducts;
}

columns::ListStatement WorkOrderAnalyses::statement(WorkOrderAnalysis analysis) const
{
    QString sql;
    switch (analysis) {
        // Grouping by SONUC as well gives a customer one row per result: three orders with one
        // result and two with another make two rows, with ADET 3 and 2.
        case WorkOrderAnalysis::Customer:
            sql = QStringLiteral(
                "select CARIUNVAN, count(*) ADET, SONUC, sum(TOPLAMTUTAR) TOPLAMTUTAR from ISPROGRAMI "
                "where SIRKETKODU = :company group by CARIUNVAN, SONUC order by SONUC, CARIUNVAN");
            break;
        case WorkOrderAnalysis::Result:
            sql = QStringLiteral(
                "select SONUC, count(*) ADET, sum(TOPLAMTUTAR) TOPLAMTUTAR from ISPROGRAMI "
                "where SIRKETKODU = :company group by SONUC");
            break;
        case WorkOrderAnalysis::Technician:
            sql = QStringLiteral(
                "select PERSONELADI, count(*) ADET, SONUC, sum(TOPLAMTUTAR) TOPLAMTUTAR from ISPROGRAMI "
                "where SIRKETKODU = :company group by PERSONELADI, SONUC order by SONUC, PERSONELADI");
            break;
        case WorkOrderAnalysis::Product:
            sql = QStringLiteral(
                "select URUNADI, count(*) ADET, SONUC, sum(TOPLAMTUTAR) TOPLAMTUTAR from ISPROGRAMI "
                "where SIRKETKODU = :company group by URUNADI, SONUC order by SONUC, URUNADI");
            break;
        // The numbers in group by and order by are positions in the select list, so moving a
        // column there changes the grouping. The sum is named TUTAR here, not TOPLAMTUTAR as
        // above.
        case WorkOrderAnalysis::Month:
            sql = QStringLiteral(
                "select extract(year from ISLEMTARIHI) YIL, extract(month from ISLEMTARIHI) AY, SONUC, "
                "count(*) ADET, sum(TOPLAMTUTAR) TUTAR from ISPROGRAMI where SIRKETKODU = :company "
                "group by 1, 2, 3 order by 1, 2, 3");
            break;
        // The date arithmetic moves each day to the Thursday of its week, whose year is the ISO
        // year; weekday counts Sunday as 0. Tuesday 31 December 2024: the day before gives 1, so
        // minus 1 plus 3 is 2 January 2025, and the row counts as week 1 of 2025.
        case WorkOrderAnalysis::Week:
            // The ISO week's year: the last days of December may fall in week 1 of the next year.
            sql = QStringLiteral(
                "select extract(year from ISLEMTARIHI - extract(weekday from ISLEMTARIHI - 1) + 3) YIL, "
                "extract(week from ISLEMTARIHI) HAFTA, SONUC, count(*) ADET, sum(TOPLAMTUTAR) TUTAR from ISPROGRAMI "
                "where SIRKETKODU = :company group by 1, 2, 3 order by 1, 2, 3");
            break;
        case WorkOrderAnalysis::Day:
            sql = QStringLiteral(
                "select ISLEMTARIHI, SONUC, count(*) ADET, sum(TOPLAMTUTAR) TUTAR from ISPROGRAMI "
                "where SIRKETKODU = :company group by ISLEMTARIHI, SONUC order by 1, 2");
            break;
        case WorkOrderAnalysis::WaitingCustomers:
        case WorkOrderAnalysis::WaitingProducts:
            // A column name cannot be bound, so it is put into the text, from two fixed names
            // only. LIST has no distinct: a customer with two waiting orders appears twice.
            sql = QStringLiteral(
                      "select PERSONELADI, LIST(%1) LIST from ISPROGRAMI where SIRKETKODU = :company "
                      "and SONUC <> :done group by PERSONELADI")
                      .arg(analysis == WorkOrderAnalysis::WaitingCustomers ? QStringLiteral("CARIUNVAN")
                                                                           : QStringLiteral("URUNADI"));
            break;
    }
    columns::ListStatement s{sql, {}};
    s.params.insert(QStringLiteral("company"), m_company);
    if (joinsTexts(analysis)) s.params.insert(QStringLiteral("done"), QStringLiteral("TAMAMLANDI"));
    return s;
}

}  // namespace nor::translation
