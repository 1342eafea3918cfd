// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

// Holds sprites of one texture and draws them in one batch (one renderer call). Children must
// be sprites of the batch's texture; others are refused with a warning.
class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Batch of an image file's texture (through the texture cache), autoreleased. Never null.
    static SpriteBatchNode* create(const std::string& fileName,
                                   size_t capacity = kDefaultCapacity);
    // Batch of texture; null only when texture is null.
    static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                              size_t capacity = kDefaultCapacity);
    bool initWithTexture(Texture2D* texture, size_t capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    // Number of sprites room is reserved for (grows as needed).
    size_t getCapacity() const { return capacity_; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

protected:
    SpriteBatchNode() = default;

private:
    bool accepts(Node* child) const;

    RefPtr<Texture2D> texture_;
    size_t capacity_ = kDefaultCapacity;
};

}  // namespace engine
