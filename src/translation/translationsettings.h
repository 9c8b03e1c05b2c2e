#pragma once

#include <QString>
#include <QStringList>

namespace nor::translation {

/// @brief The window parameters of "tercume" that the translation rules
/// follow, taken by position from the window's values (empty defaults
/// applied): the words of a page, a new job's defaults, the file-number
/// rule and the cash settlements.
struct TranslationSettings {
    QString wordsPerPage = QStringLiteral("180");          ///< 2: words of a page of the "KELİME" basis
    QString customerBasis = QStringLiteral("KARAKTER");    ///< 3: a new job's `MUSTERIFIYATTURU`
    QString translatorBasis = QStringLiteral("KARAKTER");  ///< 4: a new job's `CEVIRMENFIYATTURU`
    QString group;                                         ///< 6: a new job's `TERCUMEGRUBU` when set
    QString sourceLanguage;                                ///< 7: a new job's `ORJINALDIL` when set
    QString targetLanguage;                                ///< 8: a new job's `CEVRILECEKDIL` when set
    bool fileFromCustomer = false;                         ///< 16: the file number from the customer code and a count
    bool fileWithDate = false;                             ///< 17: … with the date stamp added
    bool fileDateOnly = false;                             ///< 18: … the date stamp alone
    bool translatorAfterCustomer = false;                  ///< 19: "Yeni" asks for the translator after the customer
    bool cashSettlements = false;  ///< 33: the paid customer and translator amounts go through the cash box
    QString withholdingRate;       ///< 34: a new job's `STOPAJORANI` when set

    /// The settings of the window's values; index 0 is position 1.
    [[nodiscard]] static TranslationSettings fromParameters(const QStringList& values)
    {
        const auto at = [&values](int position) { return values.value(position - 1).trimmed(); };
        const auto yes = [&at](int position) { return at(position) == QLatin1String("E"); };
        TranslationSettings s;
        if (!at(2).isEmpty()) s.wordsPerPage = at(2);
        if (!at(3).isEmpty()) s.customerBasis = at(3);
        if (!at(4).isEmpty()) s.translatorBasis = at(4);
        s.group = at(6);
        s.sourceLanguage = at(7);
        s.targetLanguage = at(8);
        s.fileFromCustomer = yes(16);
        s.fileWithDate = yes(17);
        s.fileDateOnly = yes(18);
        s.translatorAfterCustomer = yes(19);
        s.cashSettlements = yes(33);
        s.withholdingRate = at(34);
        return s;
    }
};

}  // namespace nor::translation
