#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace nor::portfolio {

/// Which table a paper lives in.
enum class PaperType { Cheque, Note };

/// @brief One cheque (`CEKLER`) or promissory note (`SENETLER`) row. The
/// columns the two tables share carry one member; the cheque-only and
/// note-only columns are left empty for the other table. `tur`,
/// `oncekiDurum` and the three link members map to each table's own column
/// (`CEKTURU`/`SENETTURU`, `BIRONCEKICEKDURUMU`/`BIRONCEKISENETDURUMU`,
/// `CEKEVRAKNO`/`SENETEVRAKNO` …).
struct Paper {
    PaperType type = PaperType::Cheque;
    qint64 kayitno = 0;  ///< `KAYITNO`; 0 before the first save
    QString sirketkodu;

    QString giriscarikodu;
    QString giriscariunvan;
    QDateTime islemtarihi;
    QString borclusu;
    QDateTime tarihi;  ///< due date
    double vadelitutar = 0.0;
    double tutar = 0.0;  ///< cheques: unused; notes: the part paid so far
    QDateTime cikistarihi;
    QString cikiscarikodu;
    QString cikiscariunvan;
    QString aciklama;
    QString ozelkod1;
    QString tur;  ///< `CEKTURU` / `SENETTURU`
    QString cikisturu;
    QString odemedurumu;
    QString parabirimi = QStringLiteral("TL");
    double girisdoviztutari = 0.0;
    double girisdovizkuru = 0.0;
    QString girisparabirimi;
    double cikisdoviztutari = 0.0;
    double cikisdovizkuru = 0.0;
    QString cikisparabirimi;
    QString muhasebekodu;
    QString muhasebekodu2;
    QString tckimlikno;
    QString oncekiDurum;  ///< `BIRONCEKICEKDURUMU` / `BIRONCEKISENETDURUMU`
    QString kullanici;
    QDateTime degistirmetarihi;
    QString kilit = QStringLiteral("H");
    QString ceptel;
    QString linkEvrakno;                ///< `CEKEVRAKNO` / `SENETEVRAKNO`
    std::optional<double> linkKayitno;  ///< `CEKKAYITNO` / `SENETKAYITNO`
    QString linkEvrakturu;              ///< `CEKEVRAKTURU` / `SENETEVRAKTURU`
    QString satistemsilcisi;
    QDateTime durumtarihi;
    std::optional<double> usdkuru;
    std::optional<double> eurokuru;
    QString cikisaciklama;
    std::optional<double> dolartutari;
    std::optional<double> eurotutari;
    std::optional<double> tltutari;

    // Cheques only.
    QString kendiciro = QStringLiteral("Kendi");
    QString banka;
    QString sube;
    QString hesapno;
    QString cekno;
    QString cekdurumu;  ///< "YENİ ÇEK" until the first save, "ESKİ ÇEK" after it
    QString bironcekiciro;

    // Notes only.
    QDateTime kismiodemetarihi;
    QString tel;
    QString adres;
    QString senetsayisi;
    QString tahsildar;
    QString kefiladi;
    double eskisenettutari = 0.0;
    double kalansenettutari = 0.0;
    QString senetno;

    [[nodiscard]] bool isCheque() const { return type == PaperType::Cheque; }
};

}  // namespace nor::portfolio
