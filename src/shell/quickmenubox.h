#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QWidget;

namespace nor::shell {

/// A "Hızlı Menu" box (`cmb_hizlimenu`) in `parent`: the quick menu's items
/// (groups separated by empty items) under the caption "Hızlı Menu"; a
/// chosen item, not a separator nor a text typed over the caption, goes to `open`. Module windows take theirs
/// from ModuleWindow::addQuickMenuBox, which opens the key's module.
QComboBox* quickMenuBox(QWidget* parent, std::function<void(const QString& key)> open);

}  // namespace nor::shell
