/*
 * Holds the fixed tables behind the contract list's status commands and cell colours, with the
 * lookups over them. A caption picked in the pop-up goes through step() to a QuickStep, which
 * offered() tests against a contract and apply() writes into it. The state texts that apply() puts
 * in SONUC are the same ones stateStyle() looks up, so a changed text has to be changed in both
 * tables. The tables are function-local statics, built on first use and then shared by reference.
 */
#include "contractstates.h"

#include <QDateTime>

namespace nor::contracts {

const QList<QuickStep>& ContractStates::quickSteps()
{
    // The fields are caption, flag column, date column and new state. "Gaz Günü Alındı" has no
    // flag and "Devreye Alındı" no state; apply() and offered() rely on the empty strings to skip
    // them. Several steps may share a state: drawing, insurance and handing over of the project
    // all lead to "04 PROJE ONAYDA".
    static const QList<QuickStep> steps = {
        {QStringLiteral("Rolevesi Alındı"), QStringLiteral("ROLEVEDURUMU"), QStringLiteral("ROLEVETARIHI"),
         QStringLiteral("03 PROJE CIZIMDE")},
        {QStringLiteral("Projesi Çizildi"), QStringLiteral("PROJECIZILDIMI"), QStringLiteral("PRJCIZTARIHI"),
         QStringLiteral("04 PROJE ONAYDA")},
        {QStringLiteral("Sigortası Yapıldı"), QStringLiteral("SIGORTADURUMU"), QStringLiteral("SIGYAPTARIHI"),
         QStringLiteral("04 PROJE ONAYDA")},
        {QStringLiteral("Projesi Verildi"), QStringLiteral("PROJEVERILDIMI"), QStringLiteral("PRJVERTARIHI"),
         QStringLiteral("04 PROJE ONAYDA")},
        {QStringLiteral("Proje Onaylandı"), QStringLiteral("PROJEONAYI"), QStringLiteral("PRJONAYTARIHI"),
         QStringLiteral("05 KONTROLDE")},
        {QStringLiteral("Sözleşme Yaptı"), QStringLiteral("SOZLESMEDURUMU"), QStringLiteral("SOZYAPTARIHI"),
         QStringLiteral("05 KONTROLDE")},
        {QStringLiteral("Kontrolu Yapıldı"), QStringLiteral("KONTROLYAPILDIMI"), QStringLiteral("KONTROLTARIHI"),
         QStringLiteral("07 GAZ RANDEVUDE")},
        {QStringLiteral("Gaz Günü Alındı"), QString(), QStringLiteral("GAZACRANDTARIHI"),
         QStringLiteral("08 GÜN ALINDI")},
        {QStringLiteral("Gazı Verildi"), QStringLiteral("GAZVERILDIMI"), QStringLiteral("GAZACMATARIHI"),
         QStringLiteral("17 TAMAMLANDI")},
        {QStringLiteral("Devreye Alındı"), QStringLiteral("DEVREYEALMADURUMU"), QStringLiteral("DEVREYEALMATARIHI"),
         QString()},
    };
    return steps;
}

std::optional<QuickStep> ContractStates::step(const QString& caption)
{
    // The caption must match exactly, including case and Turkish letters, so the menu has to use
    // the texts of the table.
    for (const QuickStep& s : quickSteps())
        if (s.caption == caption) return s;
    return std::nullopt;
}

// Changes the record in memory; storing it is left to the caller. The present SONUC is not
// compared, so the step applied last decides the state. For example, "Rolevesi Alındı" sets
// ROLEVEDURUMU to "E", ROLEVETARIHI to today and SONUC to "03 PROJE CIZIMDE".
void ContractStates::apply(columns::RecordValues& contract, const QuickStep& step, const QDate& today)
{
    if (!step.flag.isEmpty()) contract.set(step.flag, QStringLiteral("E"));
    // The date is stored as a date-time at midnight, so no time of day enters the column.
    contract.set(step.date, QDateTime(today, QTime(0, 0)));
    if (!step.state.isEmpty()) contract.set(QStringLiteral("SONUC"), step.state);
}

bool ContractStates::offered(const columns::RecordValues& contract, const QuickStep& step)
{
    // Blanks around the stored flag are ignored, and a null or any value other than "E" leaves the
    // step on offer. A step without a flag can be repeated, which overwrites its date.
    return step.flag.isEmpty() || contract.text(step.flag).trimmed() != QLatin1String("E");
}

std::optional<CellStyle> ContractStates::stateStyle(const QString& state)
{
    // Trimming lets a value padded with blanks match the table.
    const QString value = state.trimmed();
    if (value.isEmpty()) return std::nullopt;
    const QColor black(Qt::black);
    const QColor blue(Qt::blue);
    const QColor yellow(Qt::yellow);
    const QColor maroon(128, 0, 0);
    const QColor deepBlue(0, 0, 255);
    const QColor paleGreen(192, 220, 192);
    // Numbered values and the bare words of rows stored in the older form.
    static const QList<std::pair<QString, CellStyle>> styles = {
        {QStringLiteral("01 BEKLEMEDE"), {QColor(Qt::red), black}},
        {QStringLiteral("02 ROLEVEDE"), {yellow, black}},
        {QStringLiteral("03 PROJE CIZIMDE"), {yellow, black}},
        {QStringLiteral("04 PROJE ONAYDA"), {QColor(223, 227, 236), std::nullopt}},
        {QStringLiteral("05 KONTROLDE"), {yellow, black}},
        {QStringLiteral("06 KONTROL YAPILDI"), {paleGreen, blue}},
        {QStringLiteral("07 GAZ RANDEVUDE"), {QColor(188, 203, 182), black}},
        {QStringLiteral("08 GÜN ALINDI"), {QColor(182, 233, 183), std::nullopt}},
        {QStringLiteral("09 MÜŞTERİDEN EKS"), {maroon, std::nullopt}},
        {QStringLiteral("09 FİRMADAN EKS"), {QColor(255, 128, 64), std::nullopt}},
        {QStringLiteral("09 MÜŞ-FİRMA EKS"), {deepBlue, std::nullopt}},
        {QStringLiteral("10 RED"), {maroon, std::nullopt}},
        {QStringLiteral("11 SERVIS.H.YOK"), {deepBlue, std::nullopt}},
        {QStringLiteral("12 KURUMA B.VAR"), {deepBlue, std::nullopt}},
        {QStringLiteral("13 FİRMAYA B.VAR"), {deepBlue, std::nullopt}},
        {QStringLiteral("14 ABONELIK YOK"), {deepBlue, std::nullopt}},
        {QStringLiteral("15 YAPIMDA"), {paleGreen, blue}},
        {QStringLiteral("16 İPTAL"), {QColor(128, 64, 64), std::nullopt}},
        {QStringLiteral("17 TAMAMLANDI"), {QColor(0, 128, 0), std::nullopt}},
    };
    for (const auto& [numbered, style] : styles)
        if (value == numbered || value == numbered.mid(3)) return style;
    return std::nullopt;
}

const QStringList& ContractStates::workItems()
{
    // flagStyle() uses this list to recognise work-item columns, so a column added here is also
    // coloured green when it holds "E".
    static const QStringList items = {
        QStringLiteral("KOLONTESISATI"), QStringLiteral("KATKALORIFERI"),        QStringLiteral("DAIREICI"),
        QStringLiteral("TADILAT"),       QStringLiteral("KOMBIMONTAJ"),          QStringLiteral("RADYATORMONTAJI"),
        QStringLiteral("SUTESISATI"),    QStringLiteral("PLASTIKTESISATDURUMU"), QStringLiteral("SOBATESISATI"),
        QStringLiteral("SATISISI"),      QStringLiteral("PROJECIZIMI"),          QStringLiteral("MONTAJ"),
        QStringLiteral("FULLTESISAT"),   QStringLiteral("KLIMAMONTAJI"),         QStringLiteral("SOHBENMONTAJI")};
    return items;
}

std::optional<CellStyle> ContractStates::flagStyle(const QString& column, const QString& value)
{
    // The comparison is exact and, unlike in offered(), the value is not trimmed.
    if (value != QLatin1String("E")) return std::nullopt;
    static const QStringList finished = {QStringLiteral("USTAISIBITTIMI"), QStringLiteral("KOLONISIBITTIMI"),
                                         QStringLiteral("EKUSTAISIBITTIMI"), QStringLiteral("USTALARISIBITTIRDIMI")};
    if (workItems().contains(column)) return CellStyle{QColor(0, 128, 0), std::nullopt};
    if (finished.contains(column)) return CellStyle{QColor(Qt::red), QColor(Qt::black)};
    if (column == QLatin1String("BAKIYEDURUMU")) return CellStyle{QColor(128, 0, 0), std::nullopt};
    return std::nullopt;
}

}  // namespace nor::contracts
