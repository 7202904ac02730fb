#pragma once

#include <memory>

namespace crusher {

class Template;
// A loaded template, shared by every field that names it.
using TemplateRef = std::shared_ptr<const Template>;

}  // namespace crusher
