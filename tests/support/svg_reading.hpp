// Reading a picture as XML in tests: a strict parser (Qt's stream reader) turns an SVG document
// into its elements with their attributes and text, or says where it is not well-formed.
#pragma once

#include <QXmlStreamReader>
#include <map>
#include <string>
#include <vector>

namespace svg_reading {

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;

  std::string at(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? "" : found->second;
  }
  double number(const std::string& key) const { return std::stod(at(key)); }
};

struct Document {
  std::vector<Element> elements;  // in document order, the root first
  std::string error;              // empty when well-formed

  std::vector<Element> with_class(const std::string& name) const {
    std::vector<Element> found;
    for (const auto& e : elements)
      if (e.at("class") == name) found.push_back(e);
    return found;
  }
};

inline Document read(const std::string& bytes) {
  Document d;
  QXmlStreamReader xml(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  std::vector<std::size_t> open;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      Element e{.name = xml.name().toString().toStdString()};
      for (const auto& a : xml.attributes())
        e.attributes[a.qualifiedName().toString().toStdString()] =
            a.value().toString().toStdString();
      open.push_back(d.elements.size());
      d.elements.push_back(std::move(e));
    } else if (token == QXmlStreamReader::EndElement) {
      open.pop_back();
    } else if (token == QXmlStreamReader::Characters && !open.empty()) {
      d.elements[open.back()].text += xml.text().toString().toStdString();
    }
  }
  if (xml.hasError())
    d.error = "line " + std::to_string(xml.lineNumber()) + ": " + xml.errorString().toStdString();
  else if (d.elements.empty())
    d.error = "no element";
  return d;
}

}  // namespace svg_reading
