/*
 * Ties each Right to its column in KULLANICILAR and builds the standard fillings that rights rows
 * are written from. The enum value is the index into both the column list and a filling's flags,
 * so one order links enum, column names and stored values.
 */
#include "rightsflags.h"

namespace nor::shell {

const QStringList& rightColumns()
{
    // The order must match the Right enum: SILME has the value 3 and at(3) yields "SILME". A
    // swapped pair would make one right read and write another's column.
    static const QStringList columns{
        QStringLiteral("KAYIT"),           QStringLiteral("YENIKAYIT"),    QStringLiteral("DEGISTIRME"),
        QStringLiteral("SILME"),           QStringLiteral("FORMGIRISI"),   QStringLiteral("RAPOR"),
        QStringLiteral("OZELYETKI1"),      QStringLiteral("OZELYETKI2"),   QStringLiteral("OZELYETKI3"),
        QStringLiteral("OZELYETKI4"),      QStringLiteral("VERIAL"),       QStringLiteral("VERIVER"),
        QStringLiteral("KENDIKAYDINIGOR"), QStringLiteral("ANALIZGOR"),    QStringLiteral("EKVERIGIR"),
        QStringLiteral("EKISLEMYAP"),      QStringLiteral("NETUYGULAMA"),  QStringLiteral("AGUYGULAMA"),
        QStringLiteral("CARIBILGIGOR"),    QStringLiteral("CARITUTARGOR"), QStringLiteral("EKRANKAPALIGELSIN"),
        QStringLiteral("TAMYETKI")};
    return columns;
}

QString rightColumn(Right r)
{
    return rightColumns().at(static_cast<int>(r));
}

RightsFilling RightsFilling::full()
{
    RightsFilling f;
    f.flags.fill(QStringLiteral("E"));
    f.set(Right::KENDIKAYDINIGOR, QStringLiteral("H"));
    f.set(Right::EKRANKAPALIGELSIN, QStringLiteral("H"));
    return f;
}

RightsFilling RightsFilling::none()
{
    RightsFilling f;
    f.flags.fill(QStringLiteral("H"));
    return f;
}

RightsFilling RightsFilling::newRowDefaults()
{
    // The flags not set here stay empty strings, which RightsSet stores as NULL.
    RightsFilling f;
    for (Right r : {Right::KAYIT, Right::YENIKAYIT, Right::SILME, Right::DEGISTIRME, Right::FORMGIRISI, Right::RAPOR,
                    Right::OZELYETKI1, Right::OZELYETKI2})
        f.set(r, QStringLiteral("H"));
    return f;
}

RightsFilling RightsFilling::granting(std::initializer_list<Right> granted)
{
    // Starting from none() leaves an explicit "H" on the flags not granted.
    RightsFilling f = none();
    for (Right r : granted) f.set(r, QStringLiteral("E"));
    return f;
}

}  // namespace nor::shell
