#pragma once
// A tree of nodes addressed by unique keys.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/control.h"

namespace teskal::forms {

struct TreeNode {
  std::string key;
  std::string text;
  std::string parent;  // key of the parent; empty for a root
  int image = 0;
  int selectedImage = 0;
  int expandedImage = 0;
  bool expanded = false;
  std::string tag;
};

// The tree's image list: one picture file holding a strip of square pictures
// side by side, numbered from 1 as the nodes name them, and the colour
// (0xRRGGBB) that shows what is behind them.
struct TreeImages {
  std::string strip;
  int size = 0;
  std::uint32_t transparent = 0;
};

class TreeView : public Control {
 public:
  TreeView(Form& f, std::string name) : Control(f, Kind::TreeView, std::move(name)) {}
  bool focusable() const override { return true; }

  // Adds a node under parent (empty: a root). Returns false, adding nothing, for
  // an empty or repeated key or an unknown parent.
  bool addNode(std::string key, std::string text, std::string parent = {}, int image = 0,
               int selectedImage = 0, int expandedImage = 0);
  // Removes the node and everything under it.
  void removeNode(const std::string& key);
  void clear();
  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  // Null when there is no such node.
  const TreeNode* node(const std::string& key) const;
  // Nodes in insertion order (a parent always comes before its children).
  const std::vector<TreeNode>& nodes() const { return nodes_; }
  std::vector<std::string> children(const std::string& key) const;
  void setNodeText(const std::string& key, std::string text);
  void setExpanded(const std::string& key, bool on);
  void setNodeTag(const std::string& key, std::string tag);
  // Texts from the root down to the node, joined by the separator ("\").
  std::string fullPath(const std::string& key) const;
  const std::string& pathSeparator() const { return separator_; }
  // A node shows its selected picture while selected, its expanded one while
  // open, its own otherwise; 0 shows none.
  const TreeImages& images() const { return images_; }
  void setImages(TreeImages images);
  void setPathSeparator(std::string s) { separator_ = std::move(s); }
  // Lines joining each node to its parent and its siblings.
  bool lines() const { return lines_; }
  void setLines(bool on);
  // The roots' own column: their expand buttons, and the lines joining them
  // when the tree has lines. Without it the roots stand at the left edge.
  bool rootLines() const { return rootLines_; }
  void setRootLines(bool on);
  // Pixels each level stands to the right of its parent; 0 keeps the
  // toolkit's own.
  int indentation() const { return indentation_; }
  void setIndentation(int pixels);

  // Key of the selected node; empty when none.
  const std::string& selectedKey() const { return selected_; }
  // Selecting from code raises no event (a user's click raises NodeClick).
  void select(const std::string& key);

 private:
  TreeNode* find(const std::string& key);
  void reindex();
  std::vector<TreeNode> nodes_;
  std::unordered_map<std::string, size_t> index_;
  std::string selected_;
  std::string separator_ = "\\";
  TreeImages images_;
  bool lines_ = false;
  bool rootLines_ = true;
  int indentation_ = 0;
};

}  // namespace teskal::forms
