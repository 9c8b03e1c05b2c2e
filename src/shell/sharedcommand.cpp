/*
 * Settles what a shared command ends up with when its declaration leaves something out.
 * sharedDefaults holds the values for each kind, and the functions after it prefer the command's
 * own value and otherwise fall back to that table.
 */
#include "sharedcommand.h"

namespace nor::shell {

SharedDefaults sharedDefaults(SharedKind kind)
{
    // The captions hold Turkish letters, so the literals are decoded explicitly as UTF-8.
    const auto text = [](const char* t) { return QString::fromUtf8(t); };
    switch (kind) {
        case SharedKind::Navigator:
            return {text("İlk"), {}, std::nullopt, QStringLiteral("btn_ilk")};
        case SharedKind::ValuePicker:
            return {{}, {}, std::nullopt, {}};
        case SharedKind::PickList:
            return {{}, {}, std::nullopt, {}, text("Çoktan Secmelileri Düzenle")};
        case SharedKind::FileManagement:
            return {text("Dosya Yönetimi"), {}, Right::EKVERIGIR, QStringLiteral("DosyaYonetimi1")};
        case SharedKind::Reporting:
            return {text("Raporlama"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W), Right::RAPOR,
                    QStringLiteral("Raporlama1")};
        case SharedKind::Report:
            return {text("Rapor"), QKeySequence(Qt::CTRL | Qt::Key_P), Right::RAPOR, QStringLiteral("Rapor1")};
        case SharedKind::Print:
            return {{}, {}, Right::RAPOR, {}};
        case SharedKind::TableTools:
            return {text("Tablo Özelliklerini Ac"), {}, std::nullopt, QStringLiteral("TabloOzellikleriniAc1")};
        case SharedKind::QuickMenu:
            return {text("Hızlı Menu"), {}, std::nullopt, QStringLiteral("cmb_hizlimenu")};
        case SharedKind::EmptyText:
            return {{}, {}, std::nullopt, QStringLiteral("lbl_bos")};
        case SharedKind::AccountLedger:
            return {text("C.H"), {}, std::nullopt, QStringLiteral("btn_carihareket")};
        case SharedKind::CompanyInfo:
            return {text("Firma Bilgisi Göster"), {}, std::nullopt, QStringLiteral("btn_firmabilgisi")};
        case SharedKind::Close:
            return {text("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), std::nullopt, QStringLiteral("Kapat1")};
    }
    // Reached only by a value outside the enum. The switch has no default label, which lets
    // compilers warn when a new kind lacks a case.
    return {};
}

QString captionOf(const SharedCommand& c)
{
    if (!c.caption.isEmpty()) return c.caption;
    if (c.kind == SharedKind::PickList) return c.file;
    // A navigator's own captions count only as a full set of four; with three, the default "İlk"
    // is returned.
    if (c.kind == SharedKind::Navigator && c.captions.size() == 4) return c.captions.first();
    return sharedDefaults(c.kind).caption;
}

QKeySequence keyOf(const SharedCommand& c)
{
    // A key that is set but empty still wins, which is how a Close command drops Ctrl+K.
    return c.key ? *c.key : sharedDefaults(c.kind).key;
}

std::optional<Right> rightOf(const SharedCommand& c)
{
    // Only the outer optional is tested. print(...).withRight(kNoRight) sets it with nothing
    // inside, so the result is no right instead of the default RAPOR.
    return c.right ? *c.right : sharedDefaults(c.kind).right;
}

QString nameOf(const SharedCommand& c)
{
    return c.name.isEmpty() ? sharedDefaults(c.kind).name : c.name;
}

QString groupOf(const SharedCommand& c)
{
    return c.group.isEmpty() ? sharedDefaults(c.kind).group : c.group;
}

}  // namespace nor::shell
