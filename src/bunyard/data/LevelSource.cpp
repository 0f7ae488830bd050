#include "bunyard/data/LevelSource.h"

#include <cmath>

#include "platform/Xml.h"

namespace bunyard {

LevelSource LevelSource::fromXml(const platform::XmlNode&) { return {}; }

double LevelSource::toNumber(const std::string&) { return std::nan(""); }

std::vector<std::string> LevelSource::split(const std::string& text, char) { return {text}; }

}  // namespace bunyard
