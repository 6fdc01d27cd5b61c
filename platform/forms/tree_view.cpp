/*
 * Keeps the tree as a flat vector of nodes that name their parent by key, with a map from key to
 * position for quick lookup. Changes go to the vector first or together with the map, and those a
 * renderer must show end in changed(). Removal shifts positions, so it rebuilds the map before
 * anything looks a node up again.
 */
#include "platform/forms/tree_view.h"

#include <algorithm>
#include <set>
#include <utility>

namespace teskal::forms {

bool TreeView::addNode(std::string key, std::string text, std::string parent, int image,
                       int selectedImage, int expandedImage) {
  // Requiring a known parent keeps parents ahead of their children in the vector and rules out
  // cycles; removeNode and fullPath depend on both.
  if (key.empty() || index_.count(key) || (!parent.empty() && !index_.count(parent))) return false;
  // The size before the push is the new node's position: the fourth node gets 3. This must come
  // before key is moved from.
  index_[key] = nodes_.size();
  nodes_.push_back({std::move(key),
                    std::move(text),
                    std::move(parent),
                    image,
                    selectedImage,
                    expandedImage,
                    false,
                    {}});
  changed(Property::Items);
  return true;
}

void TreeView::removeNode(const std::string& key) {
  if (!index_.count(key)) return;
  // The key is copied here, so the caller may pass a reference to a key held by the tree itself.
  std::set<std::string> gone{key};
  // Parents come before their children, so one pass finds the whole subtree.
  for (const auto& n : nodes_)
    if (gone.count(n.parent)) gone.insert(n.key);
  std::erase_if(nodes_, [&](const TreeNode& n) { return gone.count(n.key) != 0; });
  if (gone.count(selected_)) selected_.clear();
  reindex();
  changed(Property::Items);
}

void TreeView::setImages(TreeImages images) {
  images_ = std::move(images);
  changed(Property::Items);
}

void TreeView::setLines(bool on) {
  lines_ = on;
  changed(Property::Style);
}

void TreeView::setRootLines(bool on) {
  rootLines_ = on;
  changed(Property::Style);
}

void TreeView::setIndentation(int pixels) {
  indentation_ = std::max(0, pixels);
  changed(Property::Style);
}

void TreeView::clear() {
  nodes_.clear();
  index_.clear();
  selected_.clear();
  changed(Property::Items);
}

void TreeView::reindex() {
  index_.clear();
  for (size_t i = 0; i < nodes_.size(); ++i) index_[nodes_[i].key] = i;
}

TreeNode* TreeView::find(const std::string& key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &nodes_[it->second];
}

// The pointer goes into the vector: adding, removing or clearing nodes can invalidate it.
const TreeNode* TreeView::node(const std::string& key) const {
  return const_cast<TreeView*>(this)->find(key);
}

std::vector<std::string> TreeView::children(const std::string& key) const {
  std::vector<std::string> out;
  for (const auto& n : nodes_)
    if (n.parent == key) out.push_back(n.key);
  return out;
}

void TreeView::setNodeText(const std::string& key, std::string text) {
  if (auto* n = find(key)) {
    n->text = std::move(text);
    changed(Property::Items);
  }
}

void TreeView::setExpanded(const std::string& key, bool on) {
  if (auto* n = find(key)) {
    n->expanded = on;
    changed(Property::Items);
  }
}

void TreeView::setNodeTag(const std::string& key, std::string tag) {
  if (auto* n = find(key)) n->tag = std::move(tag);
}

std::string TreeView::fullPath(const std::string& key) const {
  std::vector<const TreeNode*> chain;
  for (const TreeNode* n = node(key); n; n = n->parent.empty() ? nullptr : node(n->parent))
    chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // The second test still writes the separator after a root with an empty text: "" and "B" give
    // "\B".
    if (!path.empty() || it != chain.rbegin()) path += separator_;
    path += (*it)->text;
  }
  return path;
}

void TreeView::select(const std::string& key) {
  // An unknown key clears the selection. Working on a copy lets the key refer to selected_ itself.
  std::string k = index_.count(key) ? key : std::string();
  if (k == selected_) return;
  selected_ = std::move(k);
  changed(Property::Selection);
}

}  // namespace teskal::forms
